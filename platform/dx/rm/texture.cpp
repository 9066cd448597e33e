#include "platform/dx/rm/texture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstring>

namespace rm {

struct TextureLoader {
    static HRESULT FromImage(const QImage& source, TexturePtr* out) {
        if (source.isNull() || source.width() <= 0 || source.height() <= 0)
            return D3DRMERR_BADFILE;
        QImage img = source.convertToFormat(QImage::Format_ARGB32);
        TexturePtr t(new Texture());
        t->width_ = img.width();
        t->height_ = img.height();
        const std::size_t n =
            static_cast<std::size_t>(t->width_) * static_cast<std::size_t>(t->height_);
        t->pixels_ = std::make_unique<std::uint32_t[]>(n);
        for (int y = 0; y < t->height_; ++y)
            std::memcpy(t->pixels_.get() + static_cast<std::size_t>(y) * t->width_,
                        img.constScanLine(y), static_cast<std::size_t>(t->width_) * 4);
        *out = std::move(t);
        return D3DRM_OK;
    }

    static HRESULT FromFile(const QString& path, TexturePtr* out) {
        QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            return D3DRMERR_FILENOTFOUND;
        QImageReader reader(path);
        QImage img = reader.read();
        if (img.isNull())
            return D3DRMERR_BADFILE;
        return FromImage(img, out);
    }
};

Texture::~Texture() = default;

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

HRESULT Texture::LoadFromResource(const std::string& name, TexturePtr* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    out->reset();
    const QString wanted = QString::fromStdString(name);
    if (wanted.isEmpty())
        return D3DRMERR_NOTFOUND;
    // Image resources are compiled into the program under :/images (one file per name,
    // any image format); :/bitmaps is looked at too.
    for (const QString& root : {QStringLiteral(":/images"), QStringLiteral(":/bitmaps")}) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QString file = it.next();
            if (QFileInfo(file).completeBaseName().compare(wanted, Qt::CaseInsensitive) == 0)
                return TextureLoader::FromFile(file, out);
        }
    }
    return D3DRMERR_NOTFOUND;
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
