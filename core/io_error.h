#pragma once

#include <string>

// The message the user reads for a failed file operation, made from errno.
std::string IoErrorMessage(int errnoValue);

// The same for a failure to create a file. There a missing file cannot be the
// cause, only a missing folder on its path, which users know as a bad name.
std::string CreateErrorMessage(int errnoValue);
