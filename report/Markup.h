#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace holecraft::report {

/// The markup of the page and of its charts, built element by element. Every text and every
/// attribute's value goes in escaped, and names of elements and attributes are the program's
/// own, so that no name of a course, tee, gender, file or cell can add an element, an
/// attribute or an entity: there is no way to add markup as it stands.
class Markup {
public:
    using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    /// <name a="value" ...>
    Markup& Open(std::string_view name, Attributes attributes = {});
    /// </name>
    Markup& Close(std::string_view name);
    /// <name a="value" .../>
    Markup& Empty(std::string_view name, Attributes attributes = {});
    /// <name a="value" ...>text</name>
    Markup& Element(std::string_view name, std::string_view text, Attributes attributes = {});
    /// Text between elements.
    Markup& Text(std::string_view text);
    /// Markup built by another builder, which escaped it already.
    Markup& Add(const Markup& other);
    /// A style sheet of the program's own, for a <style> element.
    Markup& Style(std::string_view css);
    /// The page's first line, which says it is HTML.
    Markup& Doctype();
    /// A line end between elements, so that the page reads well as text.
    Markup& Line();

    const std::string& Written() const { return text_; }

private:
    void Start(std::string_view name, Attributes attributes);

    std::string text_;
};

} // namespace holecraft::report
