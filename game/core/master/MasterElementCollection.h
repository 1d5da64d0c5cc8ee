// A master table: the rows in asset order and an index by id. Rows are shared and
// read-only, so a caller that reorders the list (the stage list sorts it) leaves every
// lookup pointing at the right row. TTable is the table class derived from this one, so the
// loaders can make and fill it.
#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game::Master {

template <typename TKey, typename TValue, typename TTable>
class MasterElementCollection {
public:
    using Row = std::shared_ptr<const TValue>;

    // Rebuilds the index from masterList; a repeated id keeps its first row, silently,
    // and the later row stays in the list.
    void Init() {
        masterDictionary.clear();
        for (const Row& row : masterList) masterDictionary.try_emplace(row->id, row);
    }

    // The row with this id, or null after the warning "{0} not found".
    Row Get(const TKey& id) const {
        const auto it = masterDictionary.find(id);
        if (it != masterDictionary.end()) return it->second;
        engine::Log::Warning("{0} not found", id);
        return nullptr;
    }

    // The table's own list, not a copy: reordering it reorders the table.
    std::vector<Row>& GetAll() { return masterList; }

    // Fills the list from the table asset's form {"masterList": [rows]}; run Init after.
    // Throws std::runtime_error describing the first bad field.
    void ReadAsset(const engine::Json& asset) {
        Rows file("masterList");
        engine::ReadStrictly(asset, file, "table", engine::UnknownKeys::Reject);
        if (!asset.contains("masterList")) throw std::runtime_error("table has no \"masterList\"");
        SetRows(std::move(file.rows));
        masterDictionary.clear();
    }

    // Fills table from JSON text {"masterArray": [rows]}: keys a row does not have and keys
    // beside "masterArray" are ignored; a repeated id logs the error "key duplicated:" with
    // the id and is dropped. The index is complete afterwards. Text of another form (not
    // JSON, no "masterArray" array, a row that is not an object or has a field of the wrong
    // type) throws, leaving the table as it was.
    static TTable& LoadFromJson(TTable& table, std::string_view text) {
        const engine::Json json = engine::ParseJsonOrThrow(text, "table text");
        Rows file("masterArray");
        engine::ReadStrictly(json, file, "table text", engine::UnknownKeys::Ignore);
        if (!json.contains("masterArray")) throw std::runtime_error("table text: \"masterArray\" must be an array of rows");
        MasterElementCollection& base = table;
        base.masterList.clear();
        base.masterDictionary.clear();
        for (TValue& value : file.rows) {
            if (base.masterDictionary.contains(value.id)) {
                engine::Log::Error("key duplicated:{0}", value.id);
                continue;
            }
            Row row = std::make_shared<const TValue>(std::move(value));
            base.masterDictionary.emplace(row->id, row);
            base.masterList.push_back(std::move(row));
        }
        return table;
    }

    // A new table filled from JSON text, as above.
    static TTable LoadFromJson(std::string_view text) {
        TTable table;
        LoadFromJson(table, text);
        return table;
    }

protected:
    // The one list of a table file, under its key.
    struct Rows {
        explicit Rows(const char* key) : key(key) {}
        void Serialize(engine::Fields& fields) { fields.Field(key, rows); }
        const char* key;
        std::vector<TValue> rows;
    };

    void SetRows(std::vector<TValue> rows) {
        masterList.clear();
        for (TValue& value : rows) masterList.push_back(std::make_shared<const TValue>(std::move(value)));
    }

    std::vector<Row> masterList;
    std::unordered_map<TKey, Row> masterDictionary;
};

}  // namespace game::Master
