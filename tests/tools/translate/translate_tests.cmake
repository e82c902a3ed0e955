# The translator's differential tests: 68000 programs compiled from C with Debian's m68k gcc,
# put on kit disks and translated at build time; the test binary links their translations.
find_program(M68K_GCC m68k-linux-gnu-gcc REQUIRED)
find_program(M68K_NM m68k-linux-gnu-nm REQUIRED)

set(VQ2_TRANSLATE_TEST_DIR ${CMAKE_BINARY_DIR}/translate_tests)
set(programs_dir ${CMAKE_CURRENT_LIST_DIR}/programs)
target_compile_definitions(tools_translate_tests PRIVATE VQ2_TRANSLATE_TEST_DIR="${VQ2_TRANSLATE_TEST_DIR}"
                           VQ2_TRANSLATE_COMMAND="$<TARGET_FILE:vq2-translate>")
target_include_directories(tools_translate_tests PRIVATE ${VQ2_TRANSLATE_TEST_DIR})

# Translates DISK into folder NAME (namespace NAME) and compiles the result into the tests.
function(vq2_translate_for_tests name disk)
    set(dir ${VQ2_TRANSLATE_TEST_DIR}/${name})
    cmake_parse_arguments(T "" "PARTS" "ARGS;DEPENDS;FLAGS" ${ARGN})
    if(NOT T_PARTS)
        set(T_PARTS 1)
    endif()
    set(outputs ${dir}/translated.h ${dir}/translated_tables.cpp)
    math(EXPR last "${T_PARTS} - 1")
    foreach(p RANGE ${last})
        list(APPEND outputs ${dir}/translated_part_${p}.cpp)
    endforeach()
    add_custom_command(OUTPUT ${outputs}
        COMMAND vq2-translate ${disk} ${dir} --namespace ${name} --parts ${T_PARTS} --no-boot-hooks ${T_ARGS}
        DEPENDS vq2-translate ${disk} ${T_DEPENDS}
        COMMENT "Translating ${name}")
    list(REMOVE_AT outputs 0)
    target_sources(tools_translate_tests PRIVATE ${outputs})
    # Translated code includes no GoogleTest.
    set_source_files_properties(${outputs} TARGET_DIRECTORY tools_translate_tests PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    if(T_FLAGS)
        set_source_files_properties(${outputs} TARGET_DIRECTORY tools_translate_tests PROPERTIES COMPILE_OPTIONS "${T_FLAGS}")
    endif()
endfunction()

# A C program (with the start-up code and the multiply/divide helpers) linked at 0x500 on a
# kit disk, with an entry list from its symbols: named routines as functions, the compiler's
# local labels (jump-table cases among them) as entries.
function(vq2_c_program_for_tests name)
    set(out ${VQ2_TRANSLATE_TEST_DIR})
    set(elf ${out}/${name}.elf)
    add_custom_command(OUTPUT ${out}/${name}.adf ${out}/${name}.entries
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${M68K_GCC} -m68000 -O2 -fomit-frame-pointer -ffreestanding -nostdlib -fno-builtin -Wa,-L
                -Wl,-z,noexecstack,--no-warn-rwx-segments,--build-id=none
                -T ${programs_dir}/link.ld -o ${elf} ${programs_dir}/crt0.s ${programs_dir}/${name}.c
                ${programs_dir}/runtime.c
        COMMAND ${M68K_OBJCOPY} -O binary ${elf} ${out}/${name}.bin
        COMMAND sh ${programs_dir}/entries.sh ${M68K_NM} ${elf} ${out}/${name}.entries
        COMMAND vq2-diskkit program ${out}/${name}.prog --code ${out}/${name}.bin
        COMMAND vq2-diskkit adf ${out}/${name}.adf ${out}/${name}.prog
        DEPENDS ${programs_dir}/${name}.c ${programs_dir}/crt0.s ${programs_dir}/runtime.c ${programs_dir}/link.ld
                ${programs_dir}/entries.awk ${programs_dir}/entries.sh
                vq2-diskkit
        COMMENT "Compiling 68000 test program ${name}"
        VERBATIM)
    vq2_translate_for_tests(${name} ${out}/${name}.adf ARGS --entries ${out}/${name}.entries
                            DEPENDS ${out}/${name}.entries)
endfunction()

foreach(program arith sort crc jumptable recursion selfmod edge patch)
    vq2_c_program_for_tests(${program})
endforeach()

# The seeded random-instruction test: blocks of random instructions as disk file 1, loaded at
# $20000. scripts/translate-random.sh builds other seeds and counts for long runs.
set(VQ2_RANDOM_SEED 1 CACHE STRING "Seed of the translator's random-instruction test")
set(VQ2_RANDOM_BLOCKS 3000 CACHE STRING "Blocks of the translator's random-instruction test")
set(random ${VQ2_TRANSLATE_TEST_DIR}/random)
add_custom_command(OUTPUT ${random}.adf ${random}.entries
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ2_TRANSLATE_TEST_DIR}
    COMMAND vq2-translate-random ${VQ2_RANDOM_SEED} ${VQ2_RANDOM_BLOCKS} 0x20000 ${random}.bin ${random}.entries
    COMMAND vq2-diskkit program ${random}.prog
    COMMAND vq2-diskkit adf ${random}.adf ${random}.prog ${random}.bin
    DEPENDS vq2-translate-random vq2-diskkit
    COMMENT "Generating random 68000 blocks (seed ${VQ2_RANDOM_SEED}, ${VQ2_RANDOM_BLOCKS} blocks)")
# Thousands of small host functions: compiled without optimisation or debug information, so
# that the test builds in about a minute on two cores.
vq2_translate_for_tests(random_blocks ${random}.adf PARTS 4 ARGS --image 1@0x20000 --entries ${random}.entries
                        DEPENDS ${random}.entries FLAGS -O0 -g0)
target_compile_definitions(tools_translate_tests PRIVATE VQ2_RANDOM_SEED=${VQ2_RANDOM_SEED})

# The game's translated data regions without the disk: an image holding the bytes their
# description implies, translated at build time by the data regions' rows of the code table.
add_executable(vq2-data-regions ${CMAKE_CURRENT_LIST_DIR}/data_regions_main.cpp
               ${CMAKE_CURRENT_LIST_DIR}/data_regions_support.cpp)
target_link_libraries(vq2-data-regions PRIVATE translate)
set(regions ${VQ2_TRANSLATE_TEST_DIR}/data_regions)
add_custom_command(OUTPUT ${regions}/translated.h ${regions}/translated_tables.cpp ${regions}/translated_part_0.cpp
    COMMAND vq2-data-regions ${regions}
    DEPENDS vq2-data-regions
    COMMENT "Translating the data regions' image")
target_sources(tools_translate_tests PRIVATE ${regions}/translated_tables.cpp ${regions}/translated_part_0.cpp)
set_source_files_properties(${regions}/translated_tables.cpp ${regions}/translated_part_0.cpp
                            TARGET_DIRECTORY tools_translate_tests PROPERTIES COMPILE_OPTIONS "-O0;-g0"
                            SKIP_PRECOMPILE_HEADERS ON)

# The game's own translation on a disk of another release (a kit disk): said so, nothing
# translated without an entry list or record map.
add_test(NAME translate_game_other_release
         COMMAND vq2-translate ${VQ2_TRANSLATE_TEST_DIR}/arith.adf ${VQ2_TRANSLATE_TEST_DIR}/other_release --game)
set_tests_properties(translate_game_other_release PROPERTIES PASS_REGULAR_EXPRESSION
    "is another release than the one the game's code table describes \\(the main program is 0x[0-9A-F]+ bytes, not 0x5665E; no file 120;.*translated only from the given entry list and record map.*no entry list or record map given: nothing is translated.*0 host functions")
