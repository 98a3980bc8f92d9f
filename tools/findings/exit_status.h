#pragma once

namespace ct::tool {

// How every verb of ctprep-tool ends.
enum ExitStatus : int {
    kClean = 0,   // done; warnings allowed
    kErrors = 1,  // errors, and nothing written
    kUsage = 2,   // a command line that cannot be carried out
};

}  // namespace ct::tool
