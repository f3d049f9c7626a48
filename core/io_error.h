#pragma once

#include <string>

// The message the user reads for a failed file operation, made from errno.
std::string IoErrorMessage(int errnoValue);
