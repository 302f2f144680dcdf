#pragma once
// The category and tag catalogue; filled in with the catalogue.
namespace Brindle::Strategy::Category {

class CategoryManager {
public:
    CategoryManager() = default;
    CategoryManager(const CategoryManager&) = delete;
    CategoryManager& operator=(const CategoryManager&) = delete;
};

}  // namespace Brindle::Strategy::Category
