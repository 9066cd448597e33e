#pragma once
// The start of a Retained-Mode program's driver (dx::PrepareDriver) with the programs the
// Retained-Mode renderer makes for its first frame.
namespace rm {

void PrepareDriver();

}  // namespace rm
