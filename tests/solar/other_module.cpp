// A loadable module that is not the download module, for the loader's test.
extern "C" int quorvex_some_other_module() { return 1; }
