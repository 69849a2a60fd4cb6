// The yardstick of the web build's start: an SDL2 page built the same way (same libraries, same
// flags) that only opens its canvas and clears it. The page load to its first frame is what any
// page of this kind costs; the game's own start is measured against it.

#include <SDL.h>
#include <emscripten.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    EM_ASM({ Module.quillmereFirstFrame = performance.now(); });
    return 0;
}
