#pragma once
// The doctor's checks of a network port (rfc2217://HOST:PORT, socket://HOST:PORT): the name
// resolves, and the server accepts a TCP connection.
//
// Thread: any.

#include <string>
#include <vector>

#include "diag/DoctorCheck.h"

namespace cam::diag {

std::vector<DoctorCheck> CheckNetworkPort(const std::string& url);

}  // namespace cam::diag
