#pragma once
// A texture from a BMP file or a program resource, used as a map on mesh faces or as a
// decal: the bitmap shown facing the camera at the place of the frame that carries it.
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "platform/dx/rm/rm_types.h"
#include "platform/dx/rm/visual.h"

namespace rm {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture : public Visual {
  public:
    // A missing file gives D3DRMERR_FILENOTFOUND, an unreadable one D3DRMERR_BADFILE.
    static HRESULT Load(const std::string& path, TexturePtr* out);
    // An image resource of the program, by name, as the program's registered lookup finds
    // it (D3DRMERR_NOTFOUND when it finds none, or before a program registered one).
    static HRESULT LoadFromResource(const std::string& name, TexturePtr* out);
    // The program's image resources, the counterpart of its module's resources: the lookup
    // gives the bytes of the image file called name, compiled into the program and there for
    // as long as it runs, their count in *size and the file's format ("bmp", "jpg", "png") in
    // *format; or null. A program hands it to the layer at start.
    using ResourceLookup = const unsigned char* (*)(const char* name, std::size_t* size,
                                                    const char** format);
    static void RegisterImageResources(ResourceLookup lookup);
    // From 32-bit ARGB pixels, row by row from the top.
    static HRESULT FromPixels(int width, int height, const std::uint32_t* argb, TexturePtr* out);
    ~Texture() override;
    Kind VisualKind() const override { return Kind::Texture; }

    HRESULT SetDecalSize(D3DVALUE width, D3DVALUE height);
    HRESULT GetDecalSize(D3DVALUE* width, D3DVALUE* height) const;
    HRESULT SetDecalOrigin(LONG x, LONG y);
    HRESULT GetDecalOrigin(LONG* x, LONG* y) const;
    HRESULT SetDecalScale(DWORD scale);
    DWORD GetDecalScale() const { return scaled_; }
    HRESULT SetDecalTransparency(BOOL on);
    BOOL GetDecalTransparency() const { return transparent_; }
    HRESULT SetDecalTransparentColor(D3DCOLOR color);
    D3DCOLOR GetDecalTransparentColor() const { return key_; }
    HRESULT SetShades(DWORD shades);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The texels; a texture loaded from a file or a resource decodes them from there when
    // first asked and again after they were released. Null only if that decoding fails (the
    // file gone or broken after its header).
    const std::uint32_t* Pixels() const;
    // Starts decoding the texels of a texture loaded from a file or a resource on a thread of
    // their own, for a large map that the first frame draws while the program still makes
    // its windows; Pixels() takes them from there, waiting if they are not ready yet.
    void DecodeAhead() const;
    // Lets the texels go once the renderer holds its own copy, when Pixels() can bring
    // them back from the texture's file or resource; other textures keep theirs.
    void ReleasePixels() const;
    // Texels allocated with malloc, so that their owner may shrink them where they lie.
    struct FreeTexels {
        void operator()(std::uint32_t* p) const;
    };
    using Texels = std::unique_ptr<std::uint32_t[], FreeTexels>;
    // The texels handed over for good, when Pixels() can bring them back from the source (the
    // renderer reuses their memory on the way to GL); null otherwise, the texels kept.
    Texels TakePixels() const;
    std::uint64_t Version() const { return version_; }  // changes when the texels do
    mutable std::shared_ptr<void> gpu;                  // the renderer's upload of this texture

  private:
    Texture() = default;
    friend struct TextureLoader;

    bool Redecodable() const { return bytes_ != nullptr || !source_.empty(); }
    // The texels decoded ahead, when they are not taken yet.
    void TakeDecodedAhead() const;

    int width_ = 0, height_ = 0;
    mutable Texels pixels_;
    std::string source_;                    // the file the texture was loaded from
    const unsigned char* bytes_ = nullptr;  // or the resource's bytes, which outlive it
    std::size_t byteCount_ = 0;
    std::string format_;  // the file's suffix or the resource's format, tried first
    std::uint64_t version_ = 1;
    D3DVALUE decalWidth_ = 1, decalHeight_ = 1;
    LONG originX_ = 0, originY_ = 0;
    DWORD scaled_ = TRUE;
    BOOL transparent_ = FALSE;
    D3DCOLOR key_ = 0;
    // Texels being decoded on a thread of their own (DecodeAhead), from the members above.
    mutable std::future<Texels> ahead_;
};

}  // namespace rm
