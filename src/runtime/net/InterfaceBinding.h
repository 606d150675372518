#pragma once

#include <QString>

// Ties a socket to one network interface, so that its traffic leaves through that interface
// whatever the routing table prefers: an address alone only picks the source, not the way out.
// The kernel refuses it to a process without the right to (a socket then stays unbound and the
// caller treats the attempt as failed).
//
// `descriptor` is an open socket before it connects; `interfaceIndex` 0 leaves it as it is.
// Returns false with `error` set when the interface is unknown or the kernel refuses.
bool bindSocketToInterface(qintptr descriptor, int interfaceIndex, QString* error = nullptr);
