#pragma once

#include "settings/ini_file.h"

#include <span>
#include <string_view>

namespace pix {

struct IniKey {
    std::string_view section;
    std::string_view name;
};

// One key of the settings file and the member of Record it holds: a number or a switch. A
// table of these serves reading, writing and the defaults (Record's own) alike.
template <class Record> struct IniField {
    IniKey key;
    int Record::*number = nullptr;
    bool Record::*flag = nullptr;
};

// Each field's key, or the member's value in record where the file has none.
template <class Record>
void readIniFields(const IniFile& ini, std::span<const IniField<Record>> fields, Record& record) {
    for (const IniField<Record>& field : fields) {
        if (field.number)
            record.*field.number =
                ini.readInteger(field.key.section, field.key.name, record.*field.number);
        else
            record.*field.flag =
                ini.readBool(field.key.section, field.key.name, record.*field.flag);
    }
}

// Writes the fields in the table's order; throws pix::Error when a write is refused.
template <class Record>
void writeIniFields(IniFile& ini, std::span<const IniField<Record>> fields, const Record& record) {
    for (const IniField<Record>& field : fields) {
        if (field.number)
            ini.writeInteger(field.key.section, field.key.name, record.*field.number);
        else
            ini.writeBool(field.key.section, field.key.name, record.*field.flag);
    }
}

} // namespace pix
