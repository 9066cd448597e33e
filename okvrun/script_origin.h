#pragma once
// Launch scripts come from web pages, so whatever a script starts must not be able to
// reach further than the script itself could, however many of the course's programs stand
// between: the launcher puts the script level into the environment of everything it starts
// for a script, and a launcher that finds the level there runs nothing but another script of
// the course folder, nesting no deeper than kMaxScriptLevels. Arguments cannot say this,
// since the script writes them.
#include <string>

inline constexpr const char* kScriptLevelVariable = "TESSARY_SCRIPT_LEVEL";
inline constexpr int kMaxScriptLevels = 3;

// The level of a launcher from the variable's value (null when unset): 0 when no script
// started it; a value that is not a small number counts as the deepest level.
int ScriptLevelFrom(const char* value);

// The value that the programs started for a script at this level are given.
std::string ChildScriptLevel(int level);
