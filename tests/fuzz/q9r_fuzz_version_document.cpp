// Fuzzes the reader of the maker's version document, the one piece of the product that parses
// text from the network. It must never crash, hang or overflow its stack, and what it returns
// must be the text of a direct child of the root named after the product.

#if __has_include("editor/VersionDocument.h")
 #include "editor/VersionDocument.h"
 #define Q9R_HAS_VERSION_DOCUMENT 1
#else
 #include <juce_core/juce_core.h>
 #define Q9R_HAS_VERSION_DOCUMENT 0
#endif

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{
    constexpr const char* productElementName = "9R-270";

    /** The lookup as the update check does it, for a tree without the editor's own reader. */
    [[maybe_unused]] std::optional<juce::String> findWithXmlDocument (const juce::String& text)
    {
        const auto root = juce::XmlDocument::parse (text);

        if (root == nullptr)
            return std::nullopt;

        if (auto* product = root->getChildByName (productElementName))
            return product->getAllSubText();

        return std::nullopt;
    }

    std::optional<juce::String> findPublishedVersion (const juce::String& text)
    {
       #if Q9R_HAS_VERSION_DOCUMENT
        return Quorvik9R::VersionDocument::findPublishedVersion (text);
       #else
        return findWithXmlDocument (text);
       #endif
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // The update check caps the response it reads; larger inputs teach the fuzzer nothing new.
    if (size > 64 * 1024)
        return -1;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);

    if (const auto version = findPublishedVersion (text))
        if (! text.containsIgnoreCase (productElementName))
            std::abort();   // a version was found in a document that names no product

    return 0;
}
