#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Every car the game ships: the stems of the data folder's vehicles/*.json, sorted, so a car
// added there is checked by every test that goes over the cars.
inline std::vector<std::string> ShippedCarNames() {
    std::vector<std::string> names;
    const char* data = std::getenv("CABYARD_DATA");
    if (!data) return names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(data) / "vehicles"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
