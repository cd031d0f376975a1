// GlFrameFence: see GlFrameFence.h. A wait that times out (a hung driver) logs once and goes on:
// the game keeps running, only the memory bound is lost for that frame.
#include "platform/gl/GlFrameFence.h"

#include "platform/gl/GlApi.h"

#include <cstdint>

#include "platform/gl/RenderLog.h"

namespace platform::gl {
namespace {

constexpr std::uint64_t kWaitNanoseconds = 2'000'000'000;  // far longer than any frame

}  // namespace

GlFrameFence::~GlFrameFence() {
    Release();
}

void GlFrameFence::Release() {
    if (pending_ != nullptr) glDeleteSync(static_cast<GLsync>(pending_));
    pending_ = nullptr;
}

void GlFrameFence::FramePresented() {
    if (pending_ != nullptr) {
        const GLenum result =
            glClientWaitSync(static_cast<GLsync>(pending_), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        if (result == GL_TIMEOUT_EXPIRED || result == GL_WAIT_FAILED) {
            static bool logged = false;
            if (!logged) RenderLog("gl: a frame did not finish within 2 s; going on without waiting");
            logged = true;
        }
        glDeleteSync(static_cast<GLsync>(pending_));
    }
    pending_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // the fence must reach the driver, or a later wait would only flush it then
}

}  // namespace platform::gl
