// Starting the engine: the one sequence the runner, the test fixtures and the benchmarks use,
// so that every run of the game begins from the same state a fresh process has.
#pragma once

#include <string>

namespace engine {

// Starts the engine afresh, in this order: the director is reset (every scene, timer, action,
// listener and cached texture goes), the file utilities forget their paths, every store on the
// frame clock forgets its state (audio, random source, analytics, stored settings), `assets`
// becomes the only asset search path, `writable` the writable directory and the stored
// settings' folder (settings already written there are read back on first use), and the
// frame services are hooked to the new director. No view is made: the caller, like the
// device's glue, gives the director its view.
void startEngine(const std::string& assets, const std::string& writable);

}  // namespace engine
