#pragma once
// The one place where the programs' font names become the fonts of this system.
#include <string>
#include <string_view>

namespace gdi {

// The family to ask the font system for, for a face name of the programs. The face may be
// UTF-8 or Big5 bytes. "新細明體" and "細明體" -> "AR PL UMing TW"; "Times New Roman" -> a
// serif; "System" and "" -> the default sans; any other name is passed through (UTF-8).
std::string MapFaceName(std::string_view face);

// Readies the font system on a thread of its own while the program makes its windows, for
// the face of its dialogs at their size in points: the font configuration read, the
// families listed and the fall-backs for Chinese text found, which the first dialog would
// otherwise wait for. Called once the toolkit runs; later calls do nothing.
void PrepareFonts(std::string_view face, int points);

// The default sans family ("System").
inline constexpr const char* kDefaultSans = "DejaVu Sans";

// The family that holds the Chinese glyphs when the chosen family has none.
inline constexpr const char* kChineseFamily = "AR PL UMing TW";

}  // namespace gdi
