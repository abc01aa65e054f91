#pragma once

// Private: how the crowd configures Detour. Shared with the benchmark that measures NavCrowd
// against a bare dtCrowd, so that both run agents set up exactly alike.

#include <DetourCrowd.h>

#include "engine/nav/nav_agent_params.h"

namespace eng {

// Fills the crowd's avoidance slots 0..3 with the Low..High settings.
void configureDetourAvoidance(dtCrowd& crowd);

dtCrowdAgentParams detourAgentParams(const NavAgentParams& params, unsigned char filterIndex);

} // namespace eng
