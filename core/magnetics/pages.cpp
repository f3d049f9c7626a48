#include <array>

#include "core_page.h"
#include "page_declaration.h"

std::span<const PageDeclaration* const> DeclaredPages()
{
    static const std::array<const PageDeclaration*, 1> pages{&kCorePage};
    return pages;
}
