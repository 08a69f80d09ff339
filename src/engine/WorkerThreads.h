// Whether the engine may start threads of its own. The browser build has none (a page needs
// cross-origin isolation headers for them, which not every static host can send), so there the
// work a thread would do (decoding pictures ahead) runs on the main thread, behind the same
// interfaces, when its result is first needed.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace engine
