#pragma once

#include <array>
#include <functional>
#include <future>

namespace sdkui {

// The module's own face, embedded at build time: one file per weight its text styles use.
struct EmbeddedFace {
    const char* name;
    int weight;
};
inline constexpr std::array kEmbeddedFaces{EmbeddedFace{"Regular", 400},
                                           EmbeddedFace{"SemiBold", 600}, EmbeddedFace{"Bold", 700},
                                           EmbeddedFace{"ExtraBold", 800}};

// Registers the embedded faces once per process, on a thread of their own while the engine and
// the shell are set up (the font database may be used from any thread), and puts the face's other
// parts, then the platform's colour emoji face, first among the fallbacks. Every page waits for it
// before it lays out text. Each weight is embedded as :/Sdkui/fonts/Inter-<name>.otf and the
// parts Inter-<name>-<part>.otf of the family "<family> <part>", the same design split so that a
// text is laid out against a smaller face (tools/facegen/split_face.py).
std::shared_future<void> registerEmbeddedFaces();

// Lays out and draws a line in one weight of the face, off screen, on the calling thread. A face
// opens its file, looks up its fallbacks and starts its glyph cache the first time it draws; done
// ahead, that work is not in the first screen's frame.
void warmUpFace(const EmbeddedFace& face);

// Warms up every weight on a thread of its own once the faces are registered, and then calls
// done on that thread. Qt keeps opened faces per thread but the fallback lists it looks up for
// every thread, so this takes the longest part of a warm up off the GUI thread.
std::shared_future<void> warmUpFacesInBackground(std::shared_future<void> registered,
                                                 std::function<void()> done);

}  // namespace sdkui
