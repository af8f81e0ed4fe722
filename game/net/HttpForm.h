// HttpForm: the JSON object a POST task sends as its body. Filled by the caller before the request.
#pragma once

#include <string>

#include "engine/json/Json.h"

namespace game {

class HttpForm {
public:
    engine::json::Json data = engine::json::Json::object();

    template <class T>
    void AddValue(const std::string& key, const T& value) {
        data[key] = value;
    }
    std::string ToText() const { return engine::json::Dump(data); }
};

}  // namespace game
