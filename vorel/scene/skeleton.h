#pragma once
// The skeleton of the celestial scene: the Retained-Mode frames, lights and meshes that
// everything else hangs on, and the immediate-mode coordinate grid.
#include <string>

#include "platform/sys/types.h"
#include "vorel/scene/scene_members.h"

class CViewTools;
class CWorld;

struct SceneContext {
    rm::RetainedMode* d3drm = nullptr;
    rm::Frame* scene = nullptr;     // the master scene frame
    CViewTools* overlay = nullptr;  // mirrors lights into the immediate-mode path
    HWND window = nullptr;          // owner of the failure message box
};

// What stopped the skeleton: the data file (or resource) that could not be read, empty
// when the failure was not a file's.
struct SkeletonFailure {
    std::string file;
};

// Camera rig, sun, celestial sphere, sky and earth with their lights and meshes. At the
// first failure (a missing or broken data file among them) the user is told, everything
// made so far is taken out of the scene again and FALSE is returned.
// The file is named in the trace (standard error) and, when asked, in *failure.
BOOL BuildSkeleton(CSceneMembers& members, const SceneContext& context,
                   SkeletonFailure* failure = nullptr);

// Starts reading the skeleton's mesh files on a thread of their own, so that the build
// finds them read; the process's first step, before its toolkit starts.
void ReadSkeletonFilesAhead();

// The line the view shows in place of the scene after a failed build (UTF-8).
std::string SkeletonFailureLine(const SkeletonFailure& failure);

// The coordinate grid of radius 50 in a frame of its own in the immediate-mode world.
BOOL BuildGrid(CSceneMembers& members, CWorld* world);
// Shows the coordinate grid in its frame or takes it out.
void ShowGrid(CSceneMembers& members, bool show);

// Takes the skeleton and the grid out of the scene (the master frame `scene`) and drops
// every reference to them, and clears the planet table's frames.
void ReleaseSkeleton(CSceneMembers& members, rm::Frame* scene);

// The text and caption (UTF-8) of the message box of a failed build.
inline constexpr const char* kBuildFailureText =
    "A failure occurred while building the d3drm_scene.\n";
inline constexpr const char* kBuildFailureCaption = "說明";
