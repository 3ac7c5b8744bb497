/* The OSTN15 nodes, compiled into the library (876,951 nodes, each its east
   shift then its north shift, unsigned 16-bit little-endian, as
   data/ostn15/interleave_shifts.py writes them from the two files), so the
   programs need no data file at run time. GRIDWISE_OSTN15_NODES_FILE is the
   file's quoted path, set by CMake. */
        .section .rodata
        .balign 64
        .globl  gridwise_ostn15_nodes
        .type   gridwise_ostn15_nodes, @object
gridwise_ostn15_nodes:
        .incbin GRIDWISE_OSTN15_NODES_FILE
        .size   gridwise_ostn15_nodes, . - gridwise_ostn15_nodes

/* No executable stack. */
        .section .note.GNU-stack, "", @progbits
