// Reading DirectX .x meshes (text or binary) through Assimp into a mesh builder.
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/dx/rm/mesh_builder.h"

namespace rm {

struct XFileReader {
    static HRESULT Read(MeshBuilder& mb, const std::string& path) {
        QString p = QString::fromStdString(path).replace('\\', '/');
        QFileInfo info(p);
        if (path.empty() || !info.exists() || !info.isFile())
            return D3DRMERR_FILENOTFOUND;
        Assimp::Importer importer;
        // Only the .x reader: any other content is a bad file, not a guess at a format.
        const std::string file = info.absoluteFilePath().toStdString();
        if (!importer.IsExtensionSupported(".x"))
            return D3DRMERR_BADFILE;
        // Assimp turns .x data right-handed (z mirrored, winding reversed, v flipped); undo it
        // so the builder holds the file's own left-handed, clockwise numbers. It also hands
        // every face its own corners; joining the equal ones gives back the file's shared
        // vertices, so a frame shades each once (the sphere's 42480 corners are 7381).
        const aiScene* scene = importer.ReadFile(
            file, aiProcess_Triangulate | aiProcess_PreTransformVertices |
                      aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder | aiProcess_FlipUVs |
                      aiProcess_GenNormals | aiProcess_JoinIdenticalVertices |
                      aiProcess_ValidateDataStructure);
        if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) ||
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
                    part.uvs_[i] = {m->mTextureCoords[0][i].x, m->mTextureCoords[0][i].y};
            if (m->mMaterialIndex < scene->mNumMaterials) {
                const aiMaterial* mat = scene->mMaterials[m->mMaterialIndex];
                aiColor4D c(1, 1, 1, 1);
                if (mat->Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS) {
                    float opacity = 1;
                    if (mat->Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS)
                        c.a = std::min(c.a, opacity);
                    part.SetColor(D3DRMCreateColorRGBA(c.r, c.g, c.b, c.a));
                }
                aiString tex;
                if (mat->GetTexture(aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS) {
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

HRESULT MeshBuilder::Load(const std::string& path) {
    return XFileReader::Read(*this, path);
}

}  // namespace rm
