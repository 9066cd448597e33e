#include "tests/dx/rm/offscreen_target.h"

#include <QImage>

#include "platform/dx/gl_context_gl.h"

namespace rm_test {

std::shared_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
    if (!dx::gl::MakeCurrent())
        return nullptr;
    std::shared_ptr<OffscreenTarget> t(new OffscreenTarget());
    t->width_ = width;
    t->height_ = height;
    glCreateFramebuffers(1, &t->fbo_);
    glCreateRenderbuffers(1, &t->colour_);
    glNamedRenderbufferStorage(t->colour_, GL_RGBA8, width, height);
    glCreateRenderbuffers(1, &t->depth_);
    glNamedRenderbufferStorage(t->depth_, GL_DEPTH_COMPONENT24, width, height);
    glNamedFramebufferRenderbuffer(t->fbo_, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->colour_);
    glNamedFramebufferRenderbuffer(t->fbo_, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
    if (glCheckNamedFramebufferStatus(t->fbo_, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return nullptr;
    t->pixels_.assign(static_cast<std::size_t>(width * height), 0);
    return t;
}

OffscreenTarget::~OffscreenTarget() {
    if (!dx::gl::MakeCurrent())
        return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

unsigned OffscreenTarget::BeginDraw() {
    return fbo_;
}

void OffscreenTarget::ReadBack() {
    glNamedFramebufferReadBuffer(fbo_, GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, pixels_.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (auto& p : pixels_) p |= 0xFF000000u;
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    QImage img(reinterpret_cast<const uchar*>(pixels_.data()), width_, height_, width_ * 4,
               QImage::Format_RGB32);
    return img.save(QString::fromStdString(path));
}

}  // namespace rm_test
