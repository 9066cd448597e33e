// Reading DirectX .x meshes (text or binary) into a mesh builder: the programs' own plain
// text files directly, everything else through Assimp.
#include "platform/dx/rm/x_file.h"

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/dx/driver.h"
#include "platform/dx/rm/x_assimp.h"
#include "platform/dx/rm/x_text.h"

namespace rm {

namespace {

// The whole file, or false when it cannot be read.
bool ReadWhole(const std::string& file, std::string* text) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr)
        return false;
    char block[65536];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) text->append(block, n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

// One corner as the generic route leaves it, for finding the corners that are the same.
struct JoinedCorner {
    float value[8];  // position, normal, texture coordinates
    bool operator==(const JoinedCorner& o) const {
        for (int i = 0; i < 8; ++i)
            if (!(value[i] == o.value[i]))
                return false;
        return true;
    }
    std::size_t Hash() const {
        std::size_t h = 0;
        for (float f : value)  // -0 and 0 are one value
            h = (h ^ std::bit_cast<std::uint32_t>(f + 0.0f)) * 0x100000001b3u;
        return h ^ (h >> 29);
    }
};

// The distinct corners of one part in the order they are first met: an open-addressed
// table of their numbers, so that joining them allocates nothing per corner.
class CornerJoiner {
  public:
    void Reset(std::size_t corners) {
        std::size_t size = 16;
        while (size < corners * 2) size *= 2;
        slots_.assign(size, kEmpty);
        corners_.clear();
    }
    // The number of the corner, and whether it is met for the first time.
    std::pair<DWORD, bool> Join(const JoinedCorner& c) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = c.Hash() & mask;; i = (i + 1) & mask) {
            if (slots_[i] == kEmpty) {
                slots_[i] = static_cast<DWORD>(corners_.size());
                corners_.push_back(c);
                return {slots_[i], true};
            }
            if (corners_[slots_[i]] == c)
                return {slots_[i], false};
        }
    }

  private:
    static constexpr DWORD kEmpty = 0xFFFFFFFF;
    std::vector<DWORD> slots_;
    std::vector<JoinedCorner> corners_;
};

}  // namespace

// Files to read ahead of their loads (MeshBuilder::ReadAhead), by the path they were
// asked for with, and what the direct reader made of those read: the builder, or null when
// it left the file to the load, with the file it found for the path.
struct AheadFiles {
    std::vector<std::string> wanted;
    struct Read {
        std::string path, file;
        std::unique_ptr<MeshBuilder> builder;
    };
    std::vector<Read> read;
};

AheadFiles& FilesReadAhead() {
    static AheadFiles files;
    return files;
}

struct XFileReader {
    static HRESULT Read(MeshBuilder& mb, const std::string& path, XFileRoute* taken) {
        if (taken != nullptr)
            *taken = XFileRoute::Generic;
        std::string file;
        HRESULT hr = Locate(path, &file);
        if (FAILED(hr))
            return hr;
        if (TakeReadAhead(mb, path, file)) {
            if (taken != nullptr)
                *taken = XFileRoute::Direct;
            return D3DRM_OK;
        }
        std::string text;
        xtext::Mesh mesh;
        if (ReadWhole(file, &text) && xtext::Parse(text, &mesh)) {
            text = std::string();
            if (taken != nullptr)
                *taken = XFileRoute::Direct;
            return Build(mb, mesh);
        }
        return ReadGeneric(mb, file);
    }

    // The wanted files read ahead by the direct reader.
    static void ReadWanted() {
        AheadFiles& ahead = FilesReadAhead();
        while (!ahead.wanted.empty()) {
            AheadFiles::Read read{std::move(ahead.wanted.front()), {}, {}};
            ahead.wanted.erase(ahead.wanted.begin());
            std::string text;
            xtext::Mesh mesh;
            if (SUCCEEDED(Locate(read.path, &read.file)) && ReadWhole(read.file, &text) &&
                xtext::Parse(text, &mesh)) {
                text = std::string();
                std::unique_ptr<MeshBuilder> builder(new MeshBuilder());
                if (SUCCEEDED(Build(*builder, mesh)))
                    read.builder = std::move(builder);
            }
            ahead.read.push_back(std::move(read));
        }
    }

    // True when the file was read ahead and mb has what was read; it is taken once. A
    // path still to be read ahead is read by the load itself.
    static bool TakeReadAhead(MeshBuilder& mb, const std::string& path, const std::string& file) {
        AheadFiles& ahead = FilesReadAhead();
        std::erase(ahead.wanted, path);
        for (auto it = ahead.read.begin(); it != ahead.read.end(); ++it) {
            if (it->path != path)
                continue;
            const std::unique_ptr<MeshBuilder> builder = std::move(it->builder);
            const bool same = it->file == file;
            ahead.read.erase(it);
            if (!builder || !same)
                return false;
            if (!mb.positions_.empty() || !mb.faces_.empty())
                return SUCCEEDED(mb.AddMeshBuilder(builder.get()));
            // An empty builder takes the arrays as they are.
            const bool seams = mb.wrapSeams_;
            mb = std::move(*builder);
            mb.wrapSeams_ = seams;
            mb.Touch();
            return true;
        }
        return false;
    }

    static HRESULT ReadGeneric(MeshBuilder& mb, const std::string& path) {
        std::string file;
        HRESULT hr = Locate(path, &file);
        return FAILED(hr) ? hr : ReadGenericFile(mb, file);
    }

  private:
    static HRESULT Locate(const std::string& path, std::string* file) {
        QString p = QString::fromStdString(path).replace('\\', '/');
        QFileInfo info(p);
        if (path.empty() || !info.exists() || !info.isFile())
            return D3DRMERR_FILENOTFOUND;
        *file = info.absoluteFilePath().toStdString();
        return D3DRM_OK;
    }

    // The builder as the generic route makes it from such a file: a part per material in
    // the material's order, its faces in the file's order, equal corners joined in the
    // order they are first met, v turned over twice as that route does.
    static HRESULT Build(MeshBuilder& mb, const xtext::Mesh& mesh) {
        const std::size_t faces = mesh.faces.size() / 3;
        const std::size_t materials = std::max<std::size_t>(mesh.materials.size(), 1);
        MeshBuilder loaded;
        std::vector<D3DVECTOR> v, n;
        std::vector<std::pair<float, float>> uv;
        std::vector<DWORD> list;
        std::vector<std::size_t> partFaces(materials, 0);
        for (std::size_t f = 0; f < faces; ++f)
            ++partFaces[mesh.faceMaterials.empty() ? 0 : mesh.faceMaterials[f]];
        CornerJoiner index;
        for (std::size_t b = 0; b < materials; ++b) {
            if (partFaces[b] == 0)
                continue;
            v.clear(), n.clear(), uv.clear(), list.clear();
            index.Reset(partFaces[b] * 3);
            for (std::size_t f = 0; f < faces; ++f) {
                if (!mesh.faceMaterials.empty() && mesh.faceMaterials[f] != b)
                    continue;
                list.push_back(3);
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t pi = mesh.faces[f * 3 + k];
                    const xtext::Vector& p = mesh.positions[pi];
                    const xtext::Vector& q = mesh.normals[mesh.normalFaces[f * 3 + k]];
                    JoinedCorner c{{p.x, p.y, p.z, q.x, q.y, q.z, 0, 0}};
                    if (!mesh.uvs.empty()) {
                        c.value[6] = mesh.uvs[std::size_t{pi} * 2];
                        c.value[7] = 1.0f - (1.0f - mesh.uvs[std::size_t{pi} * 2 + 1]);
                    }
                    const auto [at, added] = index.Join(c);
                    if (added) {
                        v.push_back({p.x, p.y, p.z});
                        n.push_back({q.x, q.y, q.z});
                        uv.emplace_back(c.value[6], c.value[7]);
                    }
                    list.push_back(at);
                    list.push_back(at);
                }
            }
            if (v.empty())
                continue;
            list.push_back(0);
            MeshBuilder part;
            if (FAILED(part.AddFaces(static_cast<DWORD>(v.size()), v.data(),
                                     static_cast<DWORD>(n.size()), n.data(), list.data())))
                return D3DRMERR_BADFILE;
            if (!mesh.uvs.empty())
                std::copy(uv.begin(), uv.end(), part.UvsToEdit().begin());
            // Without a material list the generic route gives its grey default material.
            const xtext::Material grey{0.5f, 0.5f, 0.5f, 1.0f};
            const xtext::Material& m = mesh.materials.empty() ? grey : mesh.materials[b];
            part.SetColor(D3DRMCreateColorRGBA(m.r, m.g, m.b, m.a));
            loaded.AddMeshBuilder(&part);
        }
        mb.AddMeshBuilder(&loaded);
        return D3DRM_OK;
    }

    static HRESULT ReadGenericFile(MeshBuilder& mb, const std::string& file) {
        const QFileInfo info(QString::fromStdString(file));
        const detail::AssimpCalls* assimp = detail::Assimp();
        // Only the .x reader: any other content is a bad file, not a guess at a format.
        if (assimp == nullptr || !assimp->isExtensionSupported(".x"))
            return D3DRMERR_BADFILE;
        // Assimp turns .x data right-handed (z mirrored, winding reversed, v flipped); undo it
        // so the builder holds the file's own left-handed, clockwise numbers. It also hands
        // every face its own corners; joining the equal ones gives back the file's shared
        // vertices, so a frame shades each once (the sphere's 42480 corners are 7381).
        const aiScene* scene = assimp->importFile(
            file.c_str(), aiProcess_Triangulate | aiProcess_PreTransformVertices |
                              aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder |
                              aiProcess_FlipUVs | aiProcess_GenNormals |
                              aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure);
        if (!scene)
            return D3DRMERR_BADFILE;
        const HRESULT hr = FromScene(*assimp, scene, info, mb);
        assimp->releaseImport(scene);
        return hr;
    }

    static HRESULT FromScene(const detail::AssimpCalls& assimp, const aiScene* scene,
                             const QFileInfo& info, MeshBuilder& mb) {
        if (!scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) ||
            scene->mNumMeshes == 0)
            return D3DRMERR_BADFILE;
        MeshBuilder loaded;
        for (unsigned mi = 0; mi < scene->mNumMeshes; ++mi) {
            const aiMesh* m = scene->mMeshes[mi];
            if (!m->HasPositions() || m->mNumFaces == 0)
                continue;
            std::vector<D3DVECTOR> v(m->mNumVertices), n;
            for (unsigned i = 0; i < m->mNumVertices; ++i)
                v[i] = {m->mVertices[i].x, m->mVertices[i].y, m->mVertices[i].z};
            if (m->HasNormals()) {
                n.resize(m->mNumVertices);
                for (unsigned i = 0; i < m->mNumVertices; ++i)
                    n[i] = {m->mNormals[i].x, m->mNormals[i].y, m->mNormals[i].z};
            }
            std::vector<DWORD> faces;
            faces.reserve(m->mNumFaces * 7 + 1);
            for (unsigned f = 0; f < m->mNumFaces; ++f) {
                const aiFace& face = m->mFaces[f];
                if (face.mNumIndices < 3)
                    continue;  // points and lines carry no surface
                faces.push_back(face.mNumIndices);
                for (unsigned k = 0; k < face.mNumIndices; ++k) {
                    faces.push_back(face.mIndices[k]);
                    if (!n.empty())
                        faces.push_back(face.mIndices[k]);
                }
            }
            faces.push_back(0);
            MeshBuilder part;
            if (FAILED(part.AddFaces(static_cast<DWORD>(v.size()), v.data(),
                                     static_cast<DWORD>(n.size()), n.empty() ? nullptr : n.data(),
                                     faces.data())))
                return D3DRMERR_BADFILE;
            if (m->HasTextureCoords(0))
                for (unsigned i = 0; i < m->mNumVertices; ++i)
                    part.UvsToEdit()[i] = {m->mTextureCoords[0][i].x, m->mTextureCoords[0][i].y};
            if (m->mMaterialIndex < scene->mNumMaterials) {
                const aiMaterial* mat = scene->mMaterials[m->mMaterialIndex];
                aiColor4D c(1, 1, 1, 1);
                if (assimp.materialColor(mat, AI_MATKEY_COLOR_DIFFUSE, &c) == AI_SUCCESS) {
                    ai_real opacity = 1;
                    if (assimp.materialFloats(mat, AI_MATKEY_OPACITY, &opacity, nullptr) ==
                        AI_SUCCESS)
                        c.a = std::min(c.a, opacity);
                    part.SetColor(D3DRMCreateColorRGBA(c.r, c.g, c.b, c.a));
                }
                aiString tex;
                if (assimp.materialTexture(mat, aiTextureType_DIFFUSE, 0, &tex, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr) == AI_SUCCESS) {
                    TexturePtr t;
                    QString name = QString::fromUtf8(tex.C_Str()).replace('\\', '/');
                    if (SUCCEEDED(Texture::Load(info.dir().filePath(name).toStdString(), &t)))
                        part.SetTexture(t);
                }
            }
            loaded.AddMeshBuilder(&part);
        }
        if (loaded.faces_.empty())
            return D3DRMERR_BADFILE;
        mb.AddMeshBuilder(&loaded);
        return D3DRM_OK;
    }
};

void MeshBuilder::ReadAhead(const std::vector<std::string>& paths) {
    AheadFiles& ahead = FilesReadAhead();
    ahead.wanted.insert(ahead.wanted.end(), paths.begin(), paths.end());
    dx::WhileDriverLoads([] { XFileReader::ReadWanted(); });
}

HRESULT MeshBuilder::Load(const std::string& path) {
    return XFileReader::Read(*this, path, nullptr);
}

HRESULT LoadXFile(MeshBuilder& builder, const std::string& path, XFileRoute* taken) {
    return XFileReader::Read(builder, path, taken);
}

HRESULT LoadXFileGeneric(MeshBuilder& builder, const std::string& path) {
    return XFileReader::ReadGeneric(builder, path);
}

}  // namespace rm
