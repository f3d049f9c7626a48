#pragma once

#include <string_view>

#include "page_declaration.h"

// A page the tests declare beside the program's own, with one entry, one
// result and one verdict: that a page joins the program by its declaration
// and one line in the list of pages, and is worked, saved and checked with no
// other code. Its result is the tongue width of the page of the core times its
// entry; its verdict holds the core's gap against a tenth of that result.
extern const PageDeclaration kExamplePage;

inline constexpr std::string_view kExamplePageKey = "example";

// Its rows, in order.
enum class ExampleEntry { Factor };
enum class ExampleResult { ScaledTongue };
enum class ExampleVerdict { Gap };
