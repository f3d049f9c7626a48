#include <array>

#include "core_page.h"
#include "example_page.h"
#include "page_declaration.h"

// The program's pages and the example after them, in place of the program's
// own list.
std::span<const PageDeclaration* const> DeclaredPages()
{
    static const std::array<const PageDeclaration*, 2> pages{&kCorePage, &kExamplePage};
    return pages;
}
