#include <array>

#include "core_page.h"
#include "page_declaration.h"
#include "winding_page.h"

std::span<const PageDeclaration* const> DeclaredPages()
{
    // Static, because the returned span only views the array and must outlive the call.
    static const std::array<const PageDeclaration*, 2> pages{&kCorePage, &kWindingPage};
    return pages;
}
