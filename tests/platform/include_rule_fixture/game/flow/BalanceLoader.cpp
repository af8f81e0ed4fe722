// Include-rule fixture: the balance parser is the one game file that reads JSON through the library.
#include <nlohmann/json.hpp>
