#include "editor/StrictXmlCheck.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace Quorvik9R
{

namespace
{
    /** Strict UTF-8 (RFC 3629): no overlong forms (such as C0 80 for an encoded NUL, which
        ends JUCE's strings early), no surrogates, nothing beyond U+10FFFF. */
    bool isStrictUtf8 (const char* text) noexcept
    {
        const auto* p = reinterpret_cast<const unsigned char*> (text);

        while (*p != 0)
        {
            const unsigned char lead = *p++;

            if (lead < 0x80)
                continue;

            int continuations = 0;
            unsigned char low = 0x80, high = 0xbf; // allowed range of the first continuation byte

            if (lead >= 0xc2 && lead <= 0xdf)       continuations = 1;
            else if (lead == 0xe0)                  { continuations = 2; low = 0xa0; }
            else if (lead == 0xed)                  { continuations = 2; high = 0x9f; }
            else if (lead >= 0xe1 && lead <= 0xef)  continuations = 2;
            else if (lead == 0xf0)                  { continuations = 3; low = 0x90; }
            else if (lead >= 0xf1 && lead <= 0xf3)  continuations = 3;
            else if (lead == 0xf4)                  { continuations = 3; high = 0x8f; }
            else                                    return false;

            for (int i = 0; i < continuations; ++i, ++p)
                if (*p < (i == 0 ? low : 0x80) || *p > (i == 0 ? high : 0xbf)) // the terminator fails too
                    return false;
        }

        return true;
    }

    /** A cursor over NUL-terminated text that never moves past the terminator. */
    class Cursor
    {
    public:
        explicit Cursor (const char* start) noexcept : p (start) {}

        char peek() const noexcept          { return *p; }
        bool atEnd() const noexcept         { return *p == 0; }
        const char* position() const noexcept { return p; }

        bool skip (const char* literal) noexcept
        {
            const auto length = std::strlen (literal);

            for (size_t i = 0; i < length; ++i)
                if (p[i] != literal[i]) // stops at the terminator, which matches no literal character
                    return false;

            p += length;
            return true;
        }

        void advance() noexcept
        {
            if (*p != 0)
                ++p;
        }

        void skipWhitespace() noexcept
        {
            while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
                ++p;
        }

        /** Moves past the next occurrence of the literal; false if the text ends first. */
        bool skipPast (const char* literal) noexcept
        {
            const char* found = std::strstr (p, literal);

            if (found == nullptr)
                return false;

            p = found + std::strlen (literal);
            return true;
        }

        std::string_view name() noexcept
        {
            const char* start = p;

            while (isNameCharacter (*p))
                ++p;

            return { start, (size_t) (p - start) };
        }

    private:
        static bool isNameCharacter (char c) noexcept
        {
            const auto u = (unsigned char) c;
            return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                || u == '_' || u == ':' || u == '.' || u == '-' || u >= 0x80;
        }

        const char* p;
    };

    bool isDigit (char c, bool hexadecimal) noexcept
    {
        return (c >= '0' && c <= '9') || (hexadecimal && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    }

    /** After '&': one of the five named entities, or a character reference, closed by ';'. */
    bool skipReference (Cursor& in) noexcept
    {
        for (const char* named : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            if (in.skip (named))
                return true;

        if (! in.skip ("#"))
            return false;

        const bool hexadecimal = in.skip ("x");
        int digits = 0;

        while (isDigit (in.peek(), hexadecimal) && digits <= 8)
        {
            in.advance();
            ++digits;
        }

        return digits > 0 && digits <= 8 && in.skip (";");
    }

    /** One character of text or of an attribute value: a '&' must start a reference. */
    bool skipCharacter (Cursor& in) noexcept
    {
        const bool startsReference = in.peek() == '&';
        in.advance();
        return ! startsReference || skipReference (in);
    }

    /** Character data up to the next '<' (or the end). */
    bool skipText (Cursor& in) noexcept
    {
        while (! in.atEnd() && in.peek() != '<')
            if (! skipCharacter (in))
                return false;

        return true;
    }

    /** Whitespace and comments between the parts of the document. */
    bool skipMisc (Cursor& in) noexcept
    {
        for (;;)
        {
            in.skipWhitespace();

            if (! in.skip ("<!--"))
                return true;

            if (! in.skipPast ("-->"))
                return false;
        }
    }

    /** After the element's name: attributes, then '>' (open) or "/>" (empty). */
    bool skipAttributes (Cursor& in, bool& isEmpty) noexcept
    {
        for (;;)
        {
            const char* beforeSpace = in.position();
            in.skipWhitespace();

            if (in.skip ("/>"))
            {
                isEmpty = true;
                return true;
            }

            if (in.skip (">"))
            {
                isEmpty = false;
                return true;
            }

            // An attribute needs whitespace before it and a name, '=' and a quoted value.
            if (in.position() == beforeSpace || in.name().empty())
                return false;

            in.skipWhitespace();
            if (! in.skip ("="))
                return false;

            in.skipWhitespace();
            const char quote = in.peek();
            if (quote != '"' && quote != '\'')
                return false;

            in.advance();

            while (in.peek() != quote)
                if (in.atEnd() || in.peek() == '<' || ! skipCharacter (in))
                    return false;

            in.advance();
        }
    }

    /** From the root's '<' to the end of its closing tag, without recursion. */
    bool skipElementTree (Cursor& in)
    {
        std::vector<std::string_view> open;

        do
        {
            if (! in.skip ("<"))
                return false;

            const auto name = in.name();
            bool isEmpty = false;

            if (name.empty() || ! skipAttributes (in, isEmpty))
                return false;

            if (! isEmpty)
                open.push_back (name);

            // Content until this element closes or a child opens.
            while (! open.empty())
            {
                if (! skipText (in) || in.atEnd())
                    return false;

                if (in.skip ("</"))
                {
                    if (in.name() != open.back())
                        return false;

                    in.skipWhitespace();
                    if (! in.skip (">"))
                        return false;

                    open.pop_back();
                }
                else if (in.skip ("<!--"))
                {
                    if (! in.skipPast ("-->"))
                        return false;
                }
                else if (in.skip ("<![CDATA["))
                {
                    if (! in.skipPast ("]]>"))
                        return false;
                }
                else
                {
                    break; // a child element: read by the outer loop
                }
            }
        }
        while (! open.empty());

        return true;
    }
}

bool isStrictlyWellFormedXml (const char* text)
{
    if (text == nullptr || ! isStrictUtf8 (text))
        return false;

    Cursor in (text);
    in.skipWhitespace();

    if (in.skip ("<?xml"))
    {
        // The declaration holds only its pseudo-attributes: no markup before its "?>".
        const char* end = std::strstr (in.position(), "?>");

        if (end == nullptr)
            return false;

        for (const char* c = in.position(); c < end; ++c)
            if (*c == '<' || *c == '>')
                return false;

        in.skipPast ("?>");
    }

    if (! skipMisc (in) || in.peek() != '<')
        return false;

    if (! skipElementTree (in) || ! skipMisc (in))
        return false;

    return in.atEnd();
}

} // namespace Quorvik9R
