// PrefabCopy: puts a copy of a prefab file's tree (a character, say) into a generated scene.
// Every id in the copy is new, and the references inside it follow: which numbers of a
// component are references is asked of the component type itself, so the copy needs the
// prefab's component types registered.
#pragma once

#include <string>

#include "tools/stagebuild/Expression.h"
#include "tools/stagebuild/IdAllocator.h"

namespace stagebuild {

// file names the prefab in errors. Throws StageError for an unregistered component type.
Json CopyPrefab(const Json& root, const std::string& file, IdAllocator& ids);

}  // namespace stagebuild
