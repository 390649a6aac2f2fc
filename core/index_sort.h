// A stable sort of index arrays: files sorted by one key keep their present
// order among equals.
#pragma once

// Negative, 0 or positive as the item at a goes before, with or after the
// one at b.
typedef int (*IndexCompare)(int a, int b, const void* context);

// Sorts count indexes; false, with the indexes untouched, when the heap
// refused the work space.
bool SortIndexes(int* indexes, int count, IndexCompare compare, const void* context);
