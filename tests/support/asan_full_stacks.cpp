// Linked into a test whose allocations go through libraries built without frame pointers
// (Assimp): the sanitizer then records whole stacks, down to the frames of ours that called
// the library, at a cost that only a test without rendering can afford. Options from
// ASAN_OPTIONS still come on top of these.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
