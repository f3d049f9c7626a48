#pragma once

#include <span>

#include "page_declaration.h"

// The pages beyond the calculation's own, in the order of their tabs.
std::span<const PageDeclaration* const> DeclaredPages();
