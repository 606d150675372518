#pragma once

namespace tour {

// Gives the run's namespace an interface that reaches the internet, answered inside a namespace
// of the tour's own; made once, kept to the end of the tour. Only inside the run's namespace.
void tourAddMonitoredInterface();

} // namespace tour
