#pragma once

// The pitch factor of a wire of the given diameter (mm): the pitch of one turn
// along a layer is this factor times the diameter.
double PitchFactor(double diameter);
