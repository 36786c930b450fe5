# The fuzzing configuration (scripts/fuzz.sh): every library is built with
# libFuzzer's coverage instrumentation, AddressSanitizer and UBSan; the
# targets of fuzz/ add libFuzzer's own main when they link.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VARDELIN_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()
if(NOT VARDELIN_TESTS)
  message(FATAL_ERROR "The fuzz targets and their seed corpora use the fixture writers: configure with VARDELIN_TESTS=ON")
endif()
add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
