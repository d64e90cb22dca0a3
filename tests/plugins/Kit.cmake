# The kit's settings store and document base, without a plug-in library.
