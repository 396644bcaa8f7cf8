#pragma once
/// Splitting text on a delimiter, and reading lists written in single-character brackets such as
/// "{a,b,c}", which the tool tables use for fields naming several bones or values. Stateless.
#include <string>
#include <vector>

class StringHelper {
public:
    /// Appends the pieces of text between separators to *out (not cleared first); empty pieces are kept.
    /// An empty separator gives the whole text as one piece.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>* out);
    /// splitWithForm with "{" and "}".
    static bool splitWithForm(const std::string& text, std::vector<std::string>* out);
    /// Splits the text between the first open and the first close bracket on ","; false (adding nothing)
    /// when there is no such non-empty, unnested list.
    static bool splitWithForm(const std::string& text, const std::string& open, const std::string& close,
                              std::vector<std::string>* out);
};
