#include "cli/Connection.h"

namespace cam::cli {

std::unique_ptr<ITransport> MakeClTransport(int, const Host&) { return nullptr; }

}  // namespace cam::cli
