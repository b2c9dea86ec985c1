// Connects the stores that live on the frame clock to the director: the audio players'
// clock, the stored settings' end-of-frame write, and sound durations from the catalogue.
#pragma once

namespace engine {

// Registers the frame-end hooks once per director life (call again after a director reset).
void installFrameServices();

// Forgets every store's state, as a fresh process would have it.
void resetFrameServicesForTests();

}  // namespace engine
