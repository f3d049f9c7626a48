#include <array>

#include "core_page.h"
#include "example_page.h"
#include "page_declaration.h"
#include "winding_page.h"

// The program's pages and the example after them, in place of the program's
// own list.
std::span<const PageDeclaration* const> DeclaredPages()
{
    static const std::array<const PageDeclaration*, 3> pages{&kCorePage, &kWindingPage, &kExamplePage};
    return pages;
}
