#include "tests/data/mesh_file.h"

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace assets_test {

bool LoadMeshFile(const std::string& path, MeshFile& out, std::string& error) {
    // Assimp turns .x data right-handed (z mirrored, winding reversed, v flipped); these
    // steps undo that, so what we check is what the file says in Direct3D's axes.
    const aiScene* scene = aiImportFile(
        path.c_str(), aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder | aiProcess_FlipUVs);
    if (scene == nullptr) {
        error = aiGetErrorString();
        return false;
    }
    out = MeshFile{};
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        const unsigned base = static_cast<unsigned>(out.positions.size());
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const aiVector3D& p = mesh->mVertices[v];
            out.positions.push_back({p.x, p.y, p.z});
            if (mesh->HasNormals()) {
                const aiVector3D& n = mesh->mNormals[v];
                out.normals.push_back({n.x, n.y, n.z});
            }
            if (mesh->HasTextureCoords(0)) {
                const aiVector3D& t = mesh->mTextureCoords[0][v];
                out.uvs.push_back({t.x, t.y});
            }
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            std::vector<unsigned> face;
            for (unsigned k = 0; k < mesh->mFaces[f].mNumIndices; ++k) {
                face.push_back(base + mesh->mFaces[f].mIndices[k]);
            }
            out.faces.push_back(face);
        }
    }
    aiReleaseImport(scene);
    return true;
}

}  // namespace assets_test
