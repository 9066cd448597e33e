// The GL side of surfaces: framebuffers, readback into the image and upload from it.
#include <algorithm>
#include <utility>

#include "platform/dx/surface_gl.h"

namespace dx {
namespace {

// A buffer the surface can write without copying anyone's pixels: its own size and
// format, held by no one else.
bool Writable(const SurfaceImpl& impl, const QImage& buffer) {
    return !buffer.isNull() && buffer.isDetached() && buffer.width() == impl.width &&
           buffer.height() == impl.height && buffer.format() == QImage::Format_RGB32;
}

// A buffer of the given size whose pixels are all about to be overwritten: the spare if
// it fits and is free, else a new one.
QImage FreshBuffer(SurfaceImpl& impl, QSize size) {
    if (Writable(impl, impl.spare) && impl.spare.size() == size)
        return std::exchange(impl.spare, QImage());
    return QImage(size, QImage::Format_RGB32);
}

QImage FreshBuffer(SurfaceImpl& impl) {
    return FreshBuffer(impl, QSize(impl.width, impl.height));
}

// The image is made when first needed; black unless a readback is about to fill it. A
// readback into an image that others share (a window shows it) takes a fresh buffer
// rather than copying pixels that it overwrites; the shared one becomes the spare, free
// again once the window has a newer picture.
void EnsureImage(SurfaceImpl& impl, bool readBackNext) {
    if (impl.width <= 0 || impl.height <= 0)
        return;
    if (impl.image.isNull()) {
        impl.image = FreshBuffer(impl);
        if (!readBackNext)
            impl.image.fill(0xFF000000u);
    } else if (readBackNext && !impl.image.isDetached()) {
        QImage shared = std::exchange(impl.image, FreshBuffer(impl));
        impl.spare = std::move(shared);
    }
}

bool ClipRect(const SurfaceImpl& impl, const RECT& in, RECT* out) {
    out->left = std::max<LONG>(in.left, 0);
    out->top = std::max<LONG>(in.top, 0);
    out->right = std::min<LONG>(in.right, impl.width);
    out->bottom = std::min<LONG>(in.bottom, impl.height);
    return out->left < out->right && out->top < out->bottom;
}

void Upload(SurfaceImpl& impl) {
    glTextureSubImage2D(impl.colour.get(), 0, 0, 0, impl.width, impl.height, GL_BGRA,
                        GL_UNSIGNED_BYTE, impl.image.constBits());
}

}  // namespace

void ClearOpaqueBlack(SurfaceImpl& impl) {
    // The only write of the alpha channel: it stays 1 so the readback is opaque RGB32.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLfloat black[4] = {0, 0, 0, 1};
    glClearNamedFramebufferfv(impl.framebuffer.get(), GL_COLOR, 0, black);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

// Cleared at once, a new target's clear would reach the driver as a batch of its own as
// soon as the framebuffer changes (a z-buffer attached): llvmpipe's threads are then woken
// for it, and the first frame, begun while they clear, is collected into a second batch
// whose memory the driver keeps from then on. Made with the first draw, the clear joins
// that draw's batch.
void ClearIfPending(SurfaceImpl& impl) {
    if (impl.blackPending) {
        impl.blackPending = false;
        ClearOpaqueBlack(impl);
    }
}

bool CreateGLTargets(SurfaceImpl& impl) {
    if (!gl::MakeCurrent())
        return false;
    if (impl.caps & DDSCAPS_ZBUFFER) {
        impl.depth = gl::MakeRenderbuffer();
        const GLenum format = impl.zbufferBits == 32   ? GL_DEPTH_COMPONENT32F
                              : impl.zbufferBits == 24 ? GL_DEPTH_COMPONENT24
                                                       : GL_DEPTH_COMPONENT16;
        glNamedRenderbufferStorage(impl.depth.get(), format, impl.width, impl.height);
        return glGetError() == GL_NO_ERROR;
    }
    impl.colour = gl::MakeBgraTexture(impl.width, impl.height);
    impl.framebuffer = gl::MakeFramebuffer();
    glNamedFramebufferTexture(impl.framebuffer.get(), GL_COLOR_ATTACHMENT0, impl.colour.get(), 0);
    glNamedFramebufferReadBuffer(impl.framebuffer.get(), GL_COLOR_ATTACHMENT0);
    impl.blackPending = true;
    return glCheckNamedFramebufferStatus(impl.framebuffer.get(), GL_DRAW_FRAMEBUFFER) ==
           GL_FRAMEBUFFER_COMPLETE;
}

void SyncImage(SurfaceImpl& impl) {
    const bool readBack =
        impl.newer == SurfaceImpl::Newer::GL && impl.framebuffer && gl::MakeCurrent();
    EnsureImage(impl, readBack);
    if (impl.image.isNull())
        return;
    if (readBack) {
        ClearIfPending(impl);
        // Row 0 of the framebuffer is the image's top row, so the rows go straight in.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, impl.framebuffer.get());
        glReadPixels(0, 0, impl.width, impl.height, GL_BGRA, GL_UNSIGNED_BYTE, impl.image.bits());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        impl.newer = SurfaceImpl::Newer::Neither;
    }
    if (!impl.spans.Empty()) {
        impl.spans.WriteTo(impl.image, 0, 0, 0, 0, impl.width, impl.height);
        impl.spans.Clear();
        impl.newer = SurfaceImpl::Newer::Image;
    }
}

void SurfacePicture::Prepare() {
    SyncImage(*impl_);
}

QSize SurfacePicture::Size() const {
    return QSize(impl_->width, impl_->height);
}

bool SurfacePicture::CopyTo(QImage& to, int toX, int toY, int x, int y, int width, int height) {
    SurfaceImpl& impl = *impl_;
    // GL holds the picture when it drew last, or when nothing has been drawn and the image
    // has not been made: the cleared framebuffer is the picture then.
    const bool glHolds = impl.newer == SurfaceImpl::Newer::GL ||
                         (impl.newer == SurfaceImpl::Newer::Neither && impl.image.isNull());
    if (!glHolds || !impl.framebuffer || impl.lost || to.depth() != 32 || width <= 0 ||
        height <= 0 || x < 0 || y < 0 || x + width > impl.width || y + height > impl.height ||
        toX < 0 || toY < 0 || toX + width > to.width() || toY + height > to.height() ||
        !gl::MakeCurrent())
        return false;
    // A destination that shares its pixels (with the picture this surface lent it last)
    // and is overwritten whole takes a buffer of its own instead of a copy of them.
    if (!to.isDetached() && toX == 0 && toY == 0 && width == to.width() && height == to.height() &&
        to.format() == QImage::Format_RGB32)
        to = FreshBuffer(impl, to.size());
    ClearIfPending(impl);
    // Framebuffer row 0 is the top row, as in the image: the rows go straight into place.
    // GL's alpha is 1 everywhere, so what arrives is opaque.
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(to.bytesPerLine() / 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl.framebuffer.get());
    glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                 to.scanLine(toY) + static_cast<qsizetype>(toX) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    impl.spans.WriteTo(to, toX, toY, x, y, width, height);
    return true;
}

gdi::OpaqueSpans* SurfacePicture::Deferred() {
    SurfaceImpl& impl = *impl_;
    const bool glHolds = impl.newer == SurfaceImpl::Newer::GL ||
                         (impl.newer == SurfaceImpl::Newer::Neither && impl.image.isNull());
    // Making the context current hands GL the draws still waiting in a batch, so that the
    // runs lie over them and the scene's next draw binds the target again (giving GL the
    // runs first) instead of joining the batch.
    if (!glHolds || !impl.framebuffer || impl.lost || !gl::MakeCurrent())
        return nullptr;
    // Runs written frame after frame with neither GL nor a whole fill between (an overlay
    // redrawn over a picture that stays) would pile up without end, each present writing
    // them all: past half the image's own size they go into the image, made with them.
    const auto pixels =
        static_cast<std::size_t>(impl.width) * static_cast<std::size_t>(impl.height);
    if (impl.spans.Count() * sizeof(gdi::OpaqueSpans::Span) >= pixels * 2)
        return nullptr;
    return &impl.spans;
}

bool SurfacePicture::ShareWith(QImage& to, int toX, int toY, int x, int y, int width, int height) {
    SurfaceImpl& impl = *impl_;
    const bool imageHolds = impl.newer == SurfaceImpl::Newer::Image ||
                            (impl.newer == SurfaceImpl::Newer::Neither && !impl.image.isNull());
    if (!imageHolds || impl.lost || impl.image.isNull() || toX != 0 || toY != 0 || x != 0 ||
        y != 0 || width != impl.width || height != impl.height || to.size() != impl.image.size() ||
        to.format() != impl.image.format() || impl.image.format() != QImage::Format_RGB32)
        return false;
    // Every pixel the surface holds is opaque already (GL's alpha is 1, DCs draw opaque),
    // as a copy would have made them.
    QImage previous = std::exchange(to, impl.image);
    if (impl.spare.isNull() && Writable(impl, previous))
        impl.spare = std::move(previous);
    return true;
}

QImage* SurfaceImage(Surface* s) {
    if (s == nullptr || (s->Impl().caps & DDSCAPS_ZBUFFER))
        return nullptr;
    SyncImage(s->Impl());
    return &s->Impl().image;
}

void MarkImageNewer(Surface* s) {
    if (s != nullptr)
        s->Impl().newer = SurfaceImpl::Newer::Image;
}

bool BindForDrawing(Surface* s) {
    if (s == nullptr)
        return false;
    SurfaceImpl& impl = s->Impl();
    if (!impl.framebuffer || impl.lost || impl.dcOut || !gl::MakeCurrent())
        return false;
    // GL is to draw over what DCs wrote over its picture: that goes to GL first.
    if (!impl.spans.Empty())
        SyncImage(impl);
    if (impl.newer == SurfaceImpl::Newer::Image) {
        impl.blackPending = false;  // the upload covers every pixel
        Upload(impl);
    }
    ClearIfPending(impl);
    impl.newer = SurfaceImpl::Newer::GL;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl.framebuffer.get());
    glViewport(0, 0, impl.width, impl.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    return true;
}

bool HasDepth(Surface* s) {
    return s != nullptr && s->Impl().zbuffer;
}

void FillRect(Surface* s, const RECT& rect, QRgb colour) {
    SurfaceImpl& impl = s->Impl();
    RECT r;
    if (!ClipRect(impl, rect, &r))
        return;
    const bool whole =
        r.left == 0 && r.top == 0 && r.right == impl.width && r.bottom == impl.height;
    // A whole fill covers what DCs wrote over the GL picture (a part of one lies over it:
    // BindForDrawing gives GL the runs first).
    if (whole)
        impl.spans.Clear();
    if (impl.framebuffer && (whole || impl.newer != SurfaceImpl::Newer::Image) &&
        gl::MakeCurrent()) {
        // The GL side takes the fill; a whole-surface fill makes the image's content moot.
        if (whole && impl.newer == SurfaceImpl::Newer::Image)
            impl.newer = SurfaceImpl::Newer::Neither;
        if (!BindForDrawing(s))
            return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
        const GLfloat c[4] = {qRed(colour) / 255.0f, qGreen(colour) / 255.0f,
                              qBlue(colour) / 255.0f, 1};
        // The fill writes alpha 1 itself; with alpha masked off the clear would have to
        // keep the old alpha of every pixel, which costs llvmpipe a pass over the target.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearBufferfv(GL_COLOR, 0, c);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    SyncImage(impl);
    for (LONG y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(impl.image.scanLine(y));
        std::fill(row + r.left, row + r.right, colour | 0xFF000000u);
    }
    if (impl.framebuffer)
        impl.newer = SurfaceImpl::Newer::Image;
}

void ClearDepth(Surface* s, const RECT& rect) {
    if (!HasDepth(s))
        return;
    RECT r;
    if (!ClipRect(s->Impl(), rect, &r) || !BindForDrawing(s))
        return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
    glDepthMask(GL_TRUE);
    const GLfloat far = 1.0f;
    glClearBufferfv(GL_DEPTH, 0, &far);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace dx
