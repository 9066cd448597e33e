#include "platform/dx/rm/texture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

namespace rm {

struct TextureLoader {
    static HRESULT FromImage(const QImage& source, TexturePtr* out) {
        if (source.isNull() || source.width() <= 0 || source.height() <= 0)
            return D3DRMERR_BADFILE;
        TexturePtr t(new Texture());
        t->width_ = source.width();
        t->height_ = source.height();
        t->pixels_ = Texels(source);
        if (!t->pixels_)
            return D3DRMERR_BADALLOC;
        *out = std::move(t);
        return D3DRM_OK;
    }

    static bool Is32Bit(QImage::Format format) {
        return format == QImage::Format_ARGB32 || format == QImage::Format_RGB32;
    }

    static Texture::Texels Allocate(std::size_t n) {
        return Texture::Texels(static_cast<std::uint32_t*>(std::malloc(n * sizeof(std::uint32_t))));
    }

    // The image as 32-bit ARGB texels, row by row from the top.
    static Texture::Texels Texels(const QImage& source) {
        // A decoder's 32-bit image is copied as it is (RGB32 keeps alpha 255): converting
        // it first would hold a third copy of a large map for a moment.
        const QImage img =
            Is32Bit(source.format()) ? source : source.convertToFormat(QImage::Format_ARGB32);
        const std::size_t width = static_cast<std::size_t>(img.width());
        Texture::Texels texels = Allocate(width * static_cast<std::size_t>(img.height()));
        if (!texels)
            return texels;
        for (int y = 0; y < img.height(); ++y)
            std::memcpy(texels.get() + static_cast<std::size_t>(y) * width, img.constScanLine(y),
                        width * 4);
        return texels;
    }

    // The texture's source opened for reading: its file, or the bytes of its resource,
    // read where they lie (they live as long as the program). Null when it cannot be opened.
    static std::unique_ptr<QIODevice> Open(const Texture& t) {
        std::unique_ptr<QIODevice> device;
        if (t.bytes_ != nullptr) {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(QByteArray::fromRawData(reinterpret_cast<const char*>(t.bytes_),
                                                    static_cast<qsizetype>(t.byteCount_)));
            device = std::move(buffer);
        } else {
            device = std::make_unique<QFile>(QString::fromStdString(t.source_));
        }
        if (!device->open(QIODevice::ReadOnly))
            return nullptr;
        return device;
    }

    // Decodes the texture's source into 32-bit texels of the given size (0 x 0: whatever
    // size the image has), its format tried first. A decoder that writes 32-bit pixels fills
    // the texels in place, so a large map is never held twice; any other is decoded on its
    // own and converted.
    static bool Decode(const Texture& t, int width, int height, Texture::Texels* texels,
                       QSize* size) {
        const std::unique_ptr<QIODevice> device = Open(t);
        if (!device)
            return false;
        QImageReader reader(device.get(), QByteArray::fromStdString(t.format_));
        const QSize header = reader.size();
        const bool wanted = width == 0 || (header.width() == width && header.height() == height);
        if (wanted && header.width() > 0 && header.height() > 0 && Is32Bit(reader.imageFormat())) {
            const std::size_t n = static_cast<std::size_t>(header.width()) *
                                  static_cast<std::size_t>(header.height());
            Texture::Texels place = Allocate(n);
            if (!place)
                return false;
            QImage target(reinterpret_cast<uchar*>(place.get()), header.width(), header.height(),
                          header.width() * 4, reader.imageFormat());
            if (!reader.read(&target) || target.size() != header)
                return false;
            if (target.constBits() != reinterpret_cast<const uchar*>(place.get()))
                place = Texels(target);  // the decoder made its own image after all
            *texels = std::move(place);
            *size = header;
            return true;
        }
        const QImage img = reader.read();
        if (img.isNull() || (width != 0 && (img.width() != width || img.height() != height)))
            return false;
        *texels = Texels(img);
        *size = img.size();
        return *texels != nullptr;
    }

    // A texture from a file or a resource reads only the image's header here: its texels
    // are decoded from the source when first asked for, and again after the renderer,
    // holding its own copy, let them go. A scene's maps are then never all decoded at once,
    // and nothing of a bitmap stays on this side once GL has it.
    static HRESULT FromSource(TexturePtr t, TexturePtr* out) {
        QSize size;
        {
            const std::unique_ptr<QIODevice> device = Open(*t);
            if (!device)
                return D3DRMERR_BADFILE;
            QImageReader reader(device.get(), QByteArray::fromStdString(t->format_));
            if (!reader.canRead())
                return D3DRMERR_BADFILE;
            size = reader.size();
        }
        // A format that tells its size only by decoding.
        if (size.isEmpty() && (!Decode(*t, 0, 0, &t->pixels_, &size) || size.isEmpty()))
            return D3DRMERR_BADFILE;
        t->width_ = size.width();
        t->height_ = size.height();
        *out = std::move(t);
        return D3DRM_OK;
    }

    static HRESULT FromFile(const QString& path, TexturePtr* out) {
        QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            return D3DRMERR_FILENOTFOUND;
        TexturePtr t(new Texture());
        t->source_ = path.toStdString();
        t->format_ = info.suffix().toLower().toStdString();
        return FromSource(std::move(t), out);
    }

    static HRESULT FromBytes(const unsigned char* bytes, std::size_t count, const char* format,
                             TexturePtr* out) {
        if (count == 0)
            return D3DRMERR_BADFILE;
        TexturePtr t(new Texture());
        t->bytes_ = bytes;
        t->byteCount_ = count;
        t->format_ = format != nullptr ? QString::fromLatin1(format).toLower().toStdString() : "";
        return FromSource(std::move(t), out);
    }
};

// The decoding ahead reads the texture's source: it ends before the texture goes.
Texture::~Texture() {
    if (ahead_.valid())
        ahead_.wait();
}

void Texture::DecodeAhead() const {
    if (pixels_ || ahead_.valid() || !Redecodable())
        return;
    try {
        ahead_ = std::async(std::launch::async, [this] {
            Texels texels;
            QSize size;
            TextureLoader::Decode(*this, width_, height_, &texels, &size);
            return texels;
        });
    } catch (const std::system_error&) {
        // No thread to spare: the texels are decoded when first asked for.
    }
}

void Texture::TakeDecodedAhead() const {
    if (ahead_.valid())
        pixels_ = ahead_.get();
}

const std::uint32_t* Texture::Pixels() const {
    TakeDecodedAhead();
    if (!pixels_ && Redecodable()) {
        QSize size;
        TextureLoader::Decode(*this, width_, height_, &pixels_, &size);
    }
    return pixels_.get();
}

void Texture::ReleasePixels() const {
    TakeDecodedAhead();
    if (Redecodable())
        pixels_.reset();
}

void Texture::FreeTexels::operator()(std::uint32_t* p) const {
    std::free(p);
}

Texture::Texels Texture::TakePixels() const {
    if (!Redecodable() || Pixels() == nullptr)
        return nullptr;
    return std::move(pixels_);
}

HRESULT Texture::Load(const std::string& path, TexturePtr* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    out->reset();
    if (path.empty())
        return D3DRMERR_FILENOTFOUND;
    // The programs name their files with backslashes; the course folder uses slashes.
    QString p = QString::fromStdString(path).replace('\\', '/');
    return TextureLoader::FromFile(p, out);
}

namespace {
Texture::ResourceLookup g_imageResources = nullptr;
}  // namespace

void Texture::RegisterImageResources(ResourceLookup lookup) {
    g_imageResources = lookup;
}

HRESULT Texture::LoadFromResource(const std::string& name, TexturePtr* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    out->reset();
    std::size_t count = 0;
    const char* format = nullptr;
    const unsigned char* bytes = g_imageResources && !name.empty()
                                     ? g_imageResources(name.c_str(), &count, &format)
                                     : nullptr;
    if (bytes == nullptr)
        return D3DRMERR_NOTFOUND;
    return TextureLoader::FromBytes(bytes, count, format, out);
}

HRESULT Texture::FromPixels(int width, int height, const std::uint32_t* argb, TexturePtr* out) {
    if (!out || width <= 0 || height <= 0 || !argb)
        return D3DRMERR_BADVALUE;
    QImage img(reinterpret_cast<const uchar*>(argb), width, height, width * 4,
               QImage::Format_ARGB32);
    return TextureLoader::FromImage(img, out);
}

HRESULT Texture::SetDecalSize(D3DVALUE width, D3DVALUE height) {
    if (!(width >= 0) || !(height >= 0))
        return D3DRMERR_BADVALUE;
    decalWidth_ = width;
    decalHeight_ = height;
    return D3DRM_OK;
}

HRESULT Texture::GetDecalSize(D3DVALUE* width, D3DVALUE* height) const {
    if (!width || !height)
        return D3DRMERR_BADVALUE;
    *width = decalWidth_;
    *height = decalHeight_;
    return D3DRM_OK;
}

HRESULT Texture::SetDecalOrigin(LONG x, LONG y) {
    originX_ = x;
    originY_ = y;
    return D3DRM_OK;
}

HRESULT Texture::GetDecalOrigin(LONG* x, LONG* y) const {
    if (!x || !y)
        return D3DRMERR_BADVALUE;
    *x = originX_;
    *y = originY_;
    return D3DRM_OK;
}

HRESULT Texture::SetDecalScale(DWORD scale) {
    scaled_ = scale ? TRUE : FALSE;
    return D3DRM_OK;
}

HRESULT Texture::SetDecalTransparency(BOOL on) {
    transparent_ = on ? TRUE : FALSE;
    return D3DRM_OK;
}

HRESULT Texture::SetDecalTransparentColor(D3DCOLOR color) {
    key_ = color;
    return D3DRM_OK;
}

// Shades only mattered on palette displays; every texture here is true colour.
HRESULT Texture::SetShades(DWORD) {
    return D3DRM_OK;
}

}  // namespace rm
