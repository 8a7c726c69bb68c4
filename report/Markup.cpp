/*
 * Builds HTML and SVG as one growing string: each public call appends to text_ and returns the
 * builder, so chained calls write in the order they stand. Elements are not tracked, so the caller
 * pairs each Open with its Close.
 */
#include "report/Markup.h"

#include "text/HtmlText.h"

namespace holecraft::report {

// Leaves the tag unfinished, so that Open can end it with ">" and Empty with "/>".
void Markup::Start(std::string_view name, Attributes attributes) {
    text_ += '<';
    text_ += name;
    for (const auto& [attribute, value] : attributes) {
        text_ += ' ';
        text_ += attribute;
        text_ += "=\"";
        text_ += HtmlText(value);
        text_ += '"';
    }
}

Markup& Markup::Open(std::string_view name, Attributes attributes) {
    Start(name, attributes);
    text_ += '>';
    return *this;
}

Markup& Markup::Close(std::string_view name) {
    text_ += "</";
    text_ += name;
    text_ += '>';
    return *this;
}

Markup& Markup::Empty(std::string_view name, Attributes attributes) {
    Start(name, attributes);
    text_ += "/>";
    return *this;
}

Markup& Markup::Element(std::string_view name, std::string_view text, Attributes attributes) {
    Open(name, attributes);
    Text(text);
    return Close(name);
}

Markup& Markup::Text(std::string_view text) {
    text_ += HtmlText(text);
    return *this;
}

Markup& Markup::Add(const Markup& other) {
    text_ += other.text_;
    return *this;
}

Markup& Markup::Style(std::string_view css) {
    Open("style");
    // The program's own rules hold no "<", which alone could end the element early.
    if (css.find('<') == std::string_view::npos) {
        // The rules go in unescaped, because HTML reads no entities inside a style element.
        text_ += css;
    }
    return Close("style");
}

Markup& Markup::Doctype() {
    text_ += "<!DOCTYPE html>";
    return *this;
}

Markup& Markup::Line() {
    text_ += '\n';
    return *this;
}

} // namespace holecraft::report
