#pragma once

#include <memory>

namespace engine {

// The liveness of an engine object, shared with everything that must outlive it safely:
// references, tweens, routines and delayed calls hold a Watch and test it before touching the
// object. Ending the lifetime (when the object is really destroyed, at the end of the frame) makes
// every Watch read as expired at once; this is a generational handle without a table.
class Lifetime {
  public:
    class Watch {
      public:
        Watch() = default;
        // True once the watched object is gone (or when the watch was never bound).
        bool Expired() const { return m_token.expired(); }
        // A key that identifies the watched lifetime while it lives; used to kill by owner.
        const void* Key() const { return m_key; }

      private:
        friend class Lifetime;
        explicit Watch(const std::shared_ptr<const int>& token)
            : m_token(token), m_key(token.get()) {}
        std::weak_ptr<const int> m_token;
        const void* m_key = nullptr;
    };

    Lifetime() : m_token(std::make_shared<const int>(0)), m_key(m_token.get()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // A watch on this lifetime, for a holder that must notice when it ends.
    Watch Observe() const { return Watch(m_token); }
    bool Alive() const { return m_token != nullptr; }
    // The same key its watches report, still valid after the lifetime ended.
    const void* Key() const { return m_key; }
    // Ends the lifetime: every Watch taken from it reads as expired from now on.
    void End() { m_token.reset(); }

  private:
    std::shared_ptr<const int> m_token;
    const void* m_key;
};

}  // namespace engine
