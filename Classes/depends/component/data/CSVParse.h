#pragma once
/// Reads one comma-separated configuration table into rows of text cells, row 0 naming the columns, and
/// answers lookups by row and column number or name. Records end at a carriage return; cells are the bytes
/// as they stand. Engine thread.
#include "engine/core/ref.h"

#include <string>
#include <vector>

class CSVParse : public engine::Ref {
public:
    /// A parser holding the table, autoreleased; null when the file gives no bytes.
    static CSVParse* create(const std::string& path, bool scrambled);
    CSVParse();
    ~CSVParse() override = default;

    bool loadFile(const std::string& path, bool scrambled);
    unsigned getRows() const { return unsigned(_rows.size()); }
    /// "" when the row or the column does not exist.
    const char* getData(unsigned row, unsigned col) const;
    /// The first column (in both the header and this row) whose header is name; -1 when none.
    int findColsData(unsigned row, const std::string& name) const;
    const char* getDatas(unsigned row, const std::string& name) const;

    /// Appends the cells of one record to fields.
    void split(std::vector<std::string>& fields, const std::string& record) const;
    /// One quoted cell from start (just after the opening quote); returns the position after its closing
    /// quote, or start - 1 with an empty cell when there is none.
    int advquoted(const std::string& record, std::string& field, int start) const;
    /// One plain cell from start; returns the position of the separator that ends it (or the length).
    int advplain(const std::string& record, std::string& field, int start) const;

private:
    /// One error line for a table whose lines end in bare line feeds (they run together into one row).
    void reportJoinedLines(const std::string& path, unsigned row, const std::string& record) const;

    std::string _separator;
    std::vector<std::vector<std::string>> _rows;
};
