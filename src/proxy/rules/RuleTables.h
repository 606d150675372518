#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

// The service's tables that a rules text refers to by id. The records themselves belong to route
// selection (Datacenter) and to the routing library (IpGroup); the rules only hold shared
// references to them, so they are only declared here.
class Datacenter;
namespace libbrevano {
class IpGroup;
}

using DatacenterTable = std::unordered_map<std::uint32_t, std::shared_ptr<Datacenter>>;
using IpGroupTable = std::unordered_map<std::uint32_t, std::shared_ptr<libbrevano::IpGroup>>;
