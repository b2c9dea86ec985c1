// Identifies the game library in logs and in the runner's summary.
extern "C" const char* puppycare_build_name() { return "puppycare"; }
