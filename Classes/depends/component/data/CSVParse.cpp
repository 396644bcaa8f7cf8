/*
 * Cuts a table's bytes into records and the records into cells, then answers lookups from the rows
 * in memory. A load runs from create through loadFile to split, which hands each cell to the
 * quoted or the plain reader; both return the position from which split goes on. Lookups by name
 * search row 0 first and then read by number, and a missing cell is answered with "" instead of an
 * error.
 */
#include "depends/component/data/CSVParse.h"

#include "GameFramework/KestroLibrary/utils/SecretUtility.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"

#include <algorithm>

namespace {

constexpr char RECORD_END = '\r';
constexpr char LINE_FEED = '\n';
constexpr char QUOTE = '"';

} // namespace

CSVParse* CSVParse::create(const std::string& path, bool scrambled) {
    auto* parser = new CSVParse();
    if (!parser->loadFile(path, scrambled)) {
        // Deleted directly, as the parser joins the autorelease pool only after a successful load.
        delete parser;
        return nullptr;
    }
    parser->autorelease();
    return parser;
}

CSVParse::CSVParse() : _separator(",") {}

bool CSVParse::loadFile(const std::string& path, bool scrambled) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<uint8_t> bytes;
    if (scrambled) {
        bytes = SecretUtility::encryptFile(path);
    } else {
        const std::string fullPath = files.fullPathForFilename(path);
        // A name that cannot be resolved leaves bytes empty and fails below just like an empty
        // file.
        if (!fullPath.empty())
            files.getContents(fullPath, bytes);
    }
    if (bytes.empty())
        return false;

    const std::string text(bytes.begin(), bytes.end());
    size_t start = 0;
    bool joinedLines = false;
    while (start < text.size()) {
        size_t end = text.find(RECORD_END, start);
        // The last record may lack its carriage return; it then runs to the end of the text.
        if (end == std::string::npos)
            end = text.size();
        std::string record = text.substr(start, end - start);
        // With "a,b\r\nc,d\r\n" the second record arrives as "\nc,d" and loses its line feed here;
        // the final "\n" becomes empty and is skipped below.
        const size_t feed = record.rfind(LINE_FEED);
        if (feed != std::string::npos)
            record.erase(feed, 1);
        // Blank lines take no row number, so row numbers can be lower than line numbers in the
        // file.
        if (!record.empty()) {
            if (!joinedLines && record.find(LINE_FEED) != std::string::npos) {
                joinedLines = true;
                // Called before the push, so the size of _rows is the number this record will get.
                // Only the first such record of a load is reported.
                reportJoinedLines(path, unsigned(_rows.size()), record);
            }
            std::vector<std::string> fields;
            split(fields, record);
            _rows.push_back(std::move(fields));
        }
        start = end + 1;
    }
    return true;
}

void CSVParse::reportJoinedLines(const std::string& path, unsigned row, const std::string& record) const {
    // Records end at a carriage return only; a table saved with bare line feeds still reads, but its lines
    // run together into one row, which the caller would otherwise take for a short table.
    const long lines = std::count(record.begin(), record.end(), LINE_FEED) + 1;
    engine::logPrint(engine::LogPriority::Error, "csv",
                     "CSVParse::loadFile: %s: row %u holds %ld lines ended by a line feed without a carriage "
                     "return; records end at a carriage return, so those lines read as one row",
                     path.c_str(), row, lines);
}

const char* CSVParse::getData(unsigned row, unsigned col) const {
    if (row >= _rows.size() || col >= _rows[row].size())
        return "";
    // The pointer refers to a cell inside this parser, so callers must copy the text if they need
    // it after the parser is gone.
    return _rows[row][col].c_str();
}

int CSVParse::findColsData(unsigned row, const std::string& name) const {
    if (_rows.empty() || row >= _rows.size())
        return -1;
    // Limited to the shorter of the two rows, so a column found here has a cell in this row as
    // well.
    const size_t columns = std::min(_rows[0].size(), _rows[row].size());
    for (size_t c = 0; c < columns; ++c)
        if (_rows[0][c] == name)
            return int(c);
    return -1;
}

const char* CSVParse::getDatas(unsigned row, const std::string& name) const {
    const int col = findColsData(row, name);
    return col < 0 ? "" : getData(row, unsigned(col));
}

void CSVParse::split(std::vector<std::string>& fields, const std::string& record) const {
    const int length = int(record.size());
    int i = 0;
    int j = 0;
    // Runs at least once, and again while a separator was the last thing met: "a,b," gives "a",
    // "b" and a final empty cell. In "\"x,y\",z" the quoted reader returns 5, the comma after the
    // closing quote, so z is read from 6.
    do {
        std::string field;
        if (i < length && record[size_t(i)] == QUOTE)
            j = advquoted(record, field, i + 1);
        else
            j = advplain(record, field, i);
        fields.push_back(std::move(field));
        i = j + 1;
    } while (j < length);
}

int CSVParse::advquoted(const std::string& record, std::string& field, int start) const {
    field.clear();
    const size_t close = record.find(QUOTE, size_t(start));
    // Without a closing quote the result is the position of the opening one, and split goes on
    // right behind it: "\"ab" gives an empty cell and then "ab".
    if (close == std::string::npos)
        return start - 1;
    field = record.substr(size_t(start), close - size_t(start));
    return int(close) + 1;
}

int CSVParse::advplain(const std::string& record, std::string& field, int start) const {
    const int length = int(record.size());
    int j = length;
    if (start < length) {
        const size_t found = record.find_first_of(_separator, size_t(start));
        j = found == std::string::npos ? length : int(found);
    }
    field = start < length ? record.substr(size_t(start), size_t(j - start)) : "";
    return j;
}
