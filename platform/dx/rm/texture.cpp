#include "platform/dx/rm/texture.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstring>

namespace rm {

struct TextureLoader {
    static HRESULT FromImage(const QImage& source, TexturePtr* out) {
        if (source.isNull() || source.width() <= 0 || source.height() <= 0)
            return D3DRMERR_BADFILE;
        TexturePtr t(new Texture());
        t->width_ = source.width();
        t->height_ = source.height();
        t->pixels_ = Texels(source);
        *out = std::move(t);
        return D3DRM_OK;
    }

    // The image as 32-bit ARGB texels, row by row from the top.
    static std::unique_ptr<std::uint32_t[]> Texels(const QImage& source) {
        // A decoder's 32-bit image is copied as it is (RGB32 keeps alpha 255): converting
        // it first would hold a third copy of a large map for a moment.
        const bool direct =
            source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32;
        const QImage img = direct ? source : source.convertToFormat(QImage::Format_ARGB32);
        const std::size_t width = static_cast<std::size_t>(img.width());
        auto texels =
            std::make_unique<std::uint32_t[]>(width * static_cast<std::size_t>(img.height()));
        for (int y = 0; y < img.height(); ++y)
            std::memcpy(texels.get() + static_cast<std::size_t>(y) * width, img.constScanLine(y),
                        width * 4);
        return texels;
    }

    // Decodes a file's bytes, the file's suffix naming the format first as it would for
    // the file itself.
    static QImage Decode(const std::string& encoded, const QByteArray& format) {
        QByteArray bytes =
            QByteArray::fromRawData(encoded.data(), static_cast<qsizetype>(encoded.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        return reader.read();
    }

    static HRESULT FromFile(const QString& path, TexturePtr* out) {
        QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            return D3DRMERR_FILENOTFOUND;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return D3DRMERR_BADFILE;
        const QByteArray bytes = file.readAll();
        std::string encoded(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        const QByteArray format = info.suffix().toLower().toLatin1();
        const QImage img = Decode(encoded, format);
        if (img.isNull())
            return D3DRMERR_BADFILE;
        if (HRESULT hr = FromImage(img, out); FAILED(hr))
            return hr;
        // A compressed file is a small fraction of its texels: kept, it lets the texels go
        // once the renderer has them and come back if they are needed again. An
        // uncompressed one would save little and cost its size until then.
        const std::size_t texelBytes =
            static_cast<std::size_t>(img.width()) * static_cast<std::size_t>(img.height()) * 4;
        if (encoded.size() <= texelBytes / 4) {
            (*out)->encoded_ = std::move(encoded);
            (*out)->format_ = format.toStdString();
        }
        return D3DRM_OK;
    }
};

Texture::~Texture() = default;

const std::uint32_t* Texture::Pixels() const {
    if (!pixels_ && !encoded_.empty()) {
        const QImage img = TextureLoader::Decode(encoded_, QByteArray::fromStdString(format_));
        if (img.width() == width_ && img.height() == height_)
            pixels_ = TextureLoader::Texels(img);
    }
    return pixels_.get();
}

void Texture::ReleasePixels() const {
    if (!encoded_.empty())
        pixels_.reset();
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
    const char* file = g_imageResources && !name.empty() ? g_imageResources(name.c_str()) : nullptr;
    if (file == nullptr)
        return D3DRMERR_NOTFOUND;
    return TextureLoader::FromFile(QString::fromUtf8(file), out);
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
