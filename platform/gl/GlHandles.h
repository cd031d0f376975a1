// Move-only owners of GL object names (buffer, vertex array, texture, program, framebuffer,
// renderbuffer). They must be destroyed while their context is current; the renderer owns them
// and is torn down before the context. No state tracking beyond the name.
#pragma once

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <utility>

namespace platform::gl {

template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        if (name_) Delete(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

namespace gl_detail {
inline void DeleteBuffer(GLuint n) {
    glDeleteBuffers(1, &n);
}
inline void DeleteVertexArray(GLuint n) {
    glDeleteVertexArrays(1, &n);
}
inline void DeleteTexture(GLuint n) {
    glDeleteTextures(1, &n);
}
inline void DeleteProgram(GLuint n) {
    glDeleteProgram(n);
}
inline void DeleteFramebuffer(GLuint n) {
    glDeleteFramebuffers(1, &n);
}
inline void DeleteRenderbuffer(GLuint n) {
    glDeleteRenderbuffers(1, &n);
}
}  // namespace gl_detail

using GlBuffer = GlHandle<gl_detail::DeleteBuffer>;
using GlVertexArray = GlHandle<gl_detail::DeleteVertexArray>;
using GlTexture = GlHandle<gl_detail::DeleteTexture>;
using GlProgramName = GlHandle<gl_detail::DeleteProgram>;
using GlFramebuffer = GlHandle<gl_detail::DeleteFramebuffer>;
using GlRenderbuffer = GlHandle<gl_detail::DeleteRenderbuffer>;

inline GlBuffer MakeBuffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return GlBuffer(n);
}
inline GlVertexArray MakeVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return GlVertexArray(n);
}
// Counts the texture names made and the texture contents replaced, so a cache of pixels drawn from
// textures (the UI's kept runs) knows when what it drew from may have changed.
inline std::uint64_t& TextureGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}
inline GlTexture MakeTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    ++TextureGeneration();
    return GlTexture(n);
}

}  // namespace platform::gl
