// The picture of a top-level window: where window DCs draw and what the widget shows.
//
// The toolkit keeps an image of every top-level window (its backing store) and shows the
// window from it. A frame window without child widgets draws its picture straight into
// that image, so a full-screen view is held once and not twice. The store's pixels are
// made anew when the toolkit resizes the store or the native window; the picture is then
// taken out first (at the old size, the only time it is held twice) and put back once the
// store has the window's size again.
#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/win/window_qt.h"

namespace win {

namespace {

QSize PictureSize(const WindowImpl& impl) {
    return (impl.toldSize.isValid() ? impl.toldSize : impl.widget->size()).expandedTo(QSize(1, 1));
}

bool HasChildWidgets(const QWidget* w) {
    for (const QObject* child : w->children()) {
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            return true;
    }
    return false;
}

// The store's image, as the store has it now; null when it has none of this kind.
QImage* StoreImage(QBackingStore* store) {
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(device);
}

// The toolkit's image for the window when the picture of that size can live in it: a
// frame window with a native window and no child widgets, at one device pixel per pixel,
// of the size the toolkit has the window at (the store is sized here as the toolkit would
// size it before its next paint).
QImage* UsableStore(WindowImpl& impl, QSize size) {
    QWidget* w = impl.widget;
    if (!impl.pictureMayLiveInStore || !w->isWindow() || !w->testAttribute(Qt::WA_WState_Created) ||
        !w->windowHandle() || w->devicePixelRatioF() != 1.0 || HasChildWidgets(w) ||
        w->size() != size)
        return nullptr;
    QBackingStore* store = w->backingStore();
    if (!store)
        return nullptr;
    if (store->size() != size)
        store->resize(size);
    QImage* image = StoreImage(store);
    // Every pixel the window's DCs write is opaque, so a premultiplied store holds them as
    // they are. A surface lends its pixels only to an image of its own format (RGB32), so
    // a copy never makes the window's image a share of a surface's instead of the store.
    if (!image || image->size() != size || image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

// Copies what the rows of `from` and `to` have in common, the rest of `to` in the
// window's background colour.
void FitInto(const QImage& from, QImage& to, COLORREF background) {
    to.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    if (from.isNull())
        return;
    const int rows = std::min(to.height(), from.height());
    const auto bytes = static_cast<size_t>(std::min(to.width(), from.width())) * 4;
    for (int y = 0; y < rows; ++y) std::memcpy(to.scanLine(y), from.constScanLine(y), bytes);
}

// Window DCs make sure of the picture's place before each use: the toolkit may have
// moved the store's pixels since the last one.
class WindowPicture : public gdi::ImageSource {
  public:
    explicit WindowPicture(WindowImpl& impl) : impl_(impl) {}
    void Prepare() override { impl_.FitBacking(); }
    QSize Size() const override { return impl_.widget ? PictureSize(impl_) : impl_.backing.size(); }
    bool CopyTo(QImage&, int, int, int, int, int, int) override { return false; }
    bool ShareWith(QImage&, int, int, int, int, int, int) override { return false; }

  private:
    WindowImpl& impl_;
};

}  // namespace

void WindowImpl::FitBacking() {
    if (!widget) {
        if (backingInStore)  // the store went with the widget
            backing = QImage(), backingInStore = false;
        return;
    }
    const QSize size = PictureSize(*this);
    if (backingInStore) {
        QBackingStore* store = widget->backingStore();
        const QImage* image = StoreImage(store);
        const bool intact = store == storeOf && image && image->constBits() == storeBits;
        if (backing.constBits() != storeBits) {
            // A copy lent the window another image's pixels: that is the picture now, to go
            // into the store again.
        } else if (!intact) {
            // The toolkit made the store's pixels anew: the picture went with the old ones.
            backing = QImage();
        } else if (backing.size() == size && UsableStore(*this, size) == image &&
                   image->constBits() == storeBits) {
            return;
        } else {
            // The store is to change (another size, a child widget): the picture leaves it
            // at the size it has.
            backing = backing.copy();
        }
        backingInStore = false;
        storeOf = nullptr;
        storeBits = nullptr;
    }
    if (QImage* image = UsableStore(*this, size)) {
        FitInto(backing, *image, background);
        backing = QImage(image->bits(), image->width(), image->height(), image->bytesPerLine(),
                         image->format());
        backingInStore = true;
        storeOf = widget->backingStore();
        storeBits = image->constBits();
        widget->update();  // the toolkit is to show what the store holds now
        return;
    }
    if (backing.size() == size)
        return;
    QImage next(size, QImage::Format_RGB32);
    FitInto(backing, next, background);
    backing = std::move(next);
}

std::unique_ptr<gdi::DC> WindowImpl::MakePictureDC() {
    FitBacking();
    auto dc = gdi::MakeDC(&backing);
    if (!pictureSource)
        pictureSource = std::make_unique<WindowPicture>(*this);
    gdi::SetImageSource(*dc, pictureSource.get());
    return dc;
}

bool WindowImpl::PaintsOnPicture(const QPainter& painter) const {
    if (!backingInStore || !widget)
        return false;
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image &&
           static_cast<const QImage*>(device)->constBits() == storeBits;
}

}  // namespace win
