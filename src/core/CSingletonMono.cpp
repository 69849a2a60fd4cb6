/*
 * Derives a type's short name from its runtime type information, demangling it where the C++ ABI
 * header exists.
 */
#include "core/CSingletonMono.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

std::string CSingletonTypeName(const std::type_info& type) {
    std::string name = type.name();
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) name = demangled.get();
#endif
    // "ns::Outer<Arg>" becomes "Outer": scene objects carry the type's own short name.
    if (std::size_t angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    // Runs after the template cut; otherwise "Outer<ns::Arg>" would yield "Arg>".
    if (std::size_t colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}
